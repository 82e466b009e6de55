// Apart from the writer: <windows.h>'s macros clash with the store's constants.
#include <windows.h>

void TerminateThisProcess(unsigned code) { TerminateProcess(GetCurrentProcess(), code); }
