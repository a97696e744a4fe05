; Sweepling's Windows installer. Built by the `installer` target of a
; Windows build (packaging/CMakeLists.txt), which passes every path and the
; version with -D.
;
; Installs for all users into %ProgramFiles%\Sweepling, adds a Start-menu
; shortcut and registers the uninstaller under HKLM "Uninstall". The
; uninstaller removes what the installer added and the program's Run value;
; it removes the settings key and the activity log only when the user agrees
; (a silent uninstall keeps them, unless /PURGE is given as well).

Unicode true
!if "${ARCH}" == "win64"
  Target amd64-unicode
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sweepling"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The Task Manager's "Disable" mark on a Run value of the same name.
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define SETTINGS_KEY "Software\Tarnix Software\Sweepling"

Name "Sweepling"
Caption "Sweepling ${VERSION} Setup"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
!if "${ARCH}" == "win64"
  InstallDir "$PROGRAMFILES64\Sweepling"
!else
  InstallDir "$PROGRAMFILES\Sweepling"
!endif
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Sweepling"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Sweepling Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

LicenseData "${LICENSE}"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext all
  !if "${ARCH}" == "win64"
    SetRegView 64
  !endif
FunctionEnd

Function un.onInit
  SetShellVarContext all
  !if "${ARCH}" == "win64"
    SetRegView 64
  !endif
FunctionEnd

Section "Sweepling"
  SetOutPath "$INSTDIR"
  File "/oname=sweepling.exe" "${PROGRAM}"
  File "/oname=sweeplng.hlp" "${HELPFILE}"
  File "/oname=README.txt" "${README}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Sweepling.lnk" "$INSTDIR\sweepling.exe" "" "$INSTDIR\sweepling.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Sweepling"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\sweepling.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\sweepling.exe"
  Delete "$INSTDIR\sweeplng.hlp"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Sweepling.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; "Run At Startup" of the user who uninstalls: the program it names is gone.
  DeleteRegValue HKCU "${RUN_KEY}" "Sweepling"
  DeleteRegValue HKCU "${APPROVED_KEY}" "Sweepling"

  ; The settings and the activity log are the user's: asked for, kept when
  ; the uninstall is silent, removed by a silent uninstall given /PURGE.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PURGE" $R1
  ${If} ${Errors}
    StrCpy $R1 "ask"
  ${Else}
    StrCpy $R1 "yes"
  ${EndIf}
  ${If} $R1 == "ask"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Remove Sweepling's settings and its activity log as well?" /SD IDNO IDYES purge
    Goto kept
  ${EndIf}
  purge:
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Tarnix Software"
    Delete "$INSTDIR\sweepling.log"
    ; Where the program's folder took no files (a user without elevation),
    ; the log is in that user's own local application data.
    SetShellVarContext current
    Delete "$LOCALAPPDATA\Sweepling\sweepling.log"
    RMDir "$LOCALAPPDATA\Sweepling"
    SetShellVarContext all
  kept:

  ; Left only when it still holds the log or files of the user's own.
  RMDir "$INSTDIR"
SectionEnd
