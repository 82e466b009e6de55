#pragma once
// Resource identifiers both programs carry (see cmake/KelvaroWindows.cmake); read by the
// resource compiler and by the Win32 host, e.g. LoadIconW(instance, MAKEINTRESOURCEW(KELVARO_ICON)).

// The program's icon: the lowest number, so Explorer shows it for the .exe.
#define KELVARO_ICON 1
