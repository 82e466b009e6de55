; The Windows installer of Kelvaro: both programs (their pictures are embedded in
; them) under Program Files\Kelvaro, Start-menu entries, the uninstaller with its
; Add/Remove Programs entry, and the settings key that every player of the machine
; shares. Built by `cmake --build --preset windows --target installer`:
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DPROGRAMS=<folder of the .exe> -DOUTFILE=... kelvaro.nsi
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Kelvaro"
!define SETTINGS_KEY "Software\mtq\kesu"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro"
!define START_FOLDER "$SMPROGRAMS\Kelvaro"
; Each entry carries the Chinese and the English name.
!define KESU_LINK "Kelvaro 打字游戏 - Typing Game.lnk"
!define KESU130_LINK "Kelvaro 打字游戏 标准版 - Standard Edition.lnk"
; Earlier versions put an uninstall entry in the Start menu; Add/Remove Programs is the
; place for it, so it is only ever removed.
!define OLD_UNINSTALL_LINK "卸载 Kelvaro - Uninstall.lnk"

Name "Kelvaro 打字游戏"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kelvaro"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Kelvaro ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Kelvaro"
VIAddVersionKey /LANG=0 "FileDescription" "Kelvaro setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Kelvaro"
VIAddVersionKey /LANG=0 "LegalCopyright" "Kelvaro"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The game starts as the player, not with the installer's administrator rights: the
; shell (explorer, running as the logged-in player) is asked to start it.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Kelvaro 打字游戏 (kesu.exe)"
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsPlayer
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for every Windows not in the list: English, and
; Chinese for Chinese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Function RunAsPlayer
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\kesu.exe"'
FunctionEnd

; A running program's files cannot be replaced or deleted: they would be left behind
; (or half replaced) while the rest is done. Each program holds the named mutex
; Kelvaro.Running while it runs, in the global namespace so that the players of other
; sessions count too. A mark that is there but refuses this account (access denied: a
; game started before everyone could wait on its mark, under another account) is a
; running game too. The player is asked to close the game; a silent run, where nobody
; can be asked, gives up with nothing touched and says so in its exit code (3).
!macro CHECK_NOT_RUNNING UN
Function ${UN}CheckNotRunning
  retry:
  ; SYNCHRONIZE; $1: the error, 5 for access denied
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\Kelvaro.Running") p .r0 ?e'
  Pop $1
  ${If} $0 == 0
  ${AndIf} $1 != 5
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\Kelvaro.Running") p .r0 ?e'
    Pop $1
  ${EndIf}
  ${If} $0 != 0
  ${OrIf} $1 == 5
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Kelvaro 正在运行。请先关闭游戏，然后点“重试”。$\nKelvaro is running. Close the game, then click Retry." \
      /SD IDCANCEL IDRETRY retry
    DetailPrint "Kelvaro is running: nothing was changed"
    SetErrorLevel 3
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CHECK_NOT_RUNNING ""
!insertmacro CHECK_NOT_RUNNING "un."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Kelvaro 需要 64 位 Windows。$\nKelvaro needs 64-bit Windows." /SD IDOK
    SetErrorLevel 4
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  Call un.CheckNotRunning  ; before the confirmation page
FunctionEnd

; HKLM\Software\mtq\kesu in the 64-bit view, readable and writable by the Users group:
; a player without administrator rights keeps the shared ranking there. Values already
; in it (a ranking from before) stay as they are.
Function CreateSettingsKey
  ; KEY_ALL_ACCESS | KEY_WOW64_64KEY
  System::Call 'advapi32::RegCreateKeyExW(p 0x80000002, w "${SETTINGS_KEY}", i 0, p 0, i 0, i 0xF013F, p 0, *p .r1, p 0) i .r0'
  ${If} $0 != 0
    DetailPrint "HKEY_LOCAL_MACHINE\${SETTINGS_KEY}: error $0"
    Return
  ${EndIf}
  ; System and Administrators: everything; Users: read, set values, make subkeys.
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w "D:(A;OICI;KA;;;SY)(A;OICI;KA;;;BA)(A;OICI;KRKW;;;BU)", i 1, *p .r2, p 0) i .r0'
  ${If} $0 != 0
    ; DACL_SECURITY_INFORMATION
    System::Call 'advapi32::RegSetKeySecurity(p r1, i 4, p r2) i .r0'
    System::Call 'kernel32::LocalFree(p r2)'
    ${If} $0 != 0
      DetailPrint "HKEY_LOCAL_MACHINE\${SETTINGS_KEY}: the Users group could not be given access (error $0)"
    ${EndIf}
  ${EndIf}
  System::Call 'advapi32::RegCloseKey(p r1)'
FunctionEnd

Section "Kelvaro"
  Call CheckNotRunning
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\kesu.exe"
  File "${PROGRAMS}\kesu130.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${START_FOLDER}"
  CreateShortcut "${START_FOLDER}\${KESU_LINK}" "$INSTDIR\kesu.exe" "" "$INSTDIR\kesu.exe" 0
  CreateShortcut "${START_FOLDER}\${KESU130_LINK}" "$INSTDIR\kesu130.exe" "" "$INSTDIR\kesu130.exe" 0
  Delete "${START_FOLDER}\${OLD_UNINSTALL_LINK}"

  Call CreateSettingsKey

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kelvaro 打字游戏 (Typing Game)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kelvaro"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kesu.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The ranking under HKLM\Software\mtq\kesu (and a player's under HKEY_CURRENT_USER) is
; kept: reinstalling brings it back. `reg delete` removes it (see the README).
Section "Uninstall"
  Call un.CheckNotRunning
  Delete "$INSTDIR\kesu.exe"
  Delete "$INSTDIR\kesu130.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${START_FOLDER}\${KESU_LINK}"
  Delete "${START_FOLDER}\${KESU130_LINK}"
  Delete "${START_FOLDER}\${OLD_UNINSTALL_LINK}"
  RMDir "${START_FOLDER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
