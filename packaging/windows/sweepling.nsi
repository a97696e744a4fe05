; Sweepling's Windows installer. Built by the `installer` target of a
; Windows build (packaging/CMakeLists.txt), which passes every path, the
; version and the architecture (win64 or win32) with -D.
;
; Installs either for all users into %ProgramFiles%\Sweepling, its
; uninstaller registered under HKLM "Uninstall", or for the current user
; alone into %LOCALAPPDATA%\Programs\Sweepling, registered under HKCU, which
; needs no administrator. An administrator chooses on a page of its own (all
; users unless changed); anyone else gets the per-user install. A silent
; install takes /AllUsers or /CurrentUser (default: as for the page). Adds a
; Start-menu shortcut for the same users. The uninstaller removes what the
; installer added and the program's Run value; it removes the settings key
; and the activity log only when the user agrees (a silent uninstall keeps
; them, unless /PURGE is given as well).
;
; The installer itself is a 32-bit program in both architectures, so that
; the 64-bit one can say on a 32-bit Windows that it does not fit there.

Unicode true
SetCompressor /SOLID lzma
; Administrators are asked to elevate (for the all-users install); anyone
; else runs the installer as themselves.
RequestExecutionLevel highest
ManifestDPIAware true

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "x64.nsh"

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
Page custom InstallModePage InstallModePageLeave
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var IsAdmin       ; 1 when this user may install for all users
Var AllUsers      ; 1 for the all-users install, 0 for the current user's
Var ModeGiven     ; 1 when /AllUsers or /CurrentUser chose the mode
Var DirGiven      ; 1 when /D= named the folder
Var RadioAllUsers
Var RadioCurrentUser

; The folder and the registry root (SHCTX) of the chosen install; a folder
; that an earlier install of the same kind used is kept.
Function UseAllUsers
  StrCpy $AllUsers 1
  SetShellVarContext all
  ${If} $DirGiven != 1
    !if "${ARCH}" == "win64"
      StrCpy $INSTDIR "$PROGRAMFILES64\Sweepling"
    !else
      StrCpy $INSTDIR "$PROGRAMFILES\Sweepling"
    !endif
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${EndIf}
  ${EndIf}
FunctionEnd

Function UseCurrentUser
  StrCpy $AllUsers 0
  SetShellVarContext current
  ${If} $DirGiven != 1
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Sweepling"
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${EndIf}
  ${EndIf}
FunctionEnd

Function .onInit
  !if "${ARCH}" == "win64"
    ${IfNot} ${RunningX64}
      MessageBox MB_OK|MB_ICONSTOP \
        "This is the 64-bit Sweepling, and this Windows is 32-bit.$\r$\nInstall Sweepling with sweepling-${VERSION}-win32-setup.exe instead." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    SetRegView 64
  !endif
  StrCpy $DirGiven 0
  ${If} $INSTDIR != ""
    StrCpy $DirGiven 1
  ${EndIf}
  UserInfo::GetAccountType
  Pop $0
  StrCpy $IsAdmin 0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}

  StrCpy $ModeGiven 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    StrCpy $ModeGiven 1
    Call UseCurrentUser
    Return
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $ModeGiven 1
    ${If} $IsAdmin != 1
      MessageBox MB_OK|MB_ICONSTOP \
        "Installing Sweepling for all users needs an administrator.$\r$\nInstall it for yourself alone with /CurrentUser." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    Call UseAllUsers
    Return
  ${EndIf}
  ${If} $IsAdmin == 1
    Call UseAllUsers
  ${Else}
    Call UseCurrentUser
  ${EndIf}
FunctionEnd

; Shown to an administrator only: anyone else can install for themselves
; alone, and a mode given on the command line is not asked again.
Function InstallModePage
  ${If} $IsAdmin != 1
  ${OrIf} $ModeGiven == 1
    Abort
  ${EndIf}
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 12u "Install Sweepling for:"
  Pop $0
  ${NSD_CreateRadioButton} 10u 18u 100% 12u "&Anyone who uses this computer (all users)"
  Pop $RadioAllUsers
  ${NSD_CreateRadioButton} 10u 34u 100% 12u "Only for &me"
  Pop $RadioCurrentUser
  ${If} $AllUsers == 1
    ${NSD_Check} $RadioAllUsers
  ${Else}
    ${NSD_Check} $RadioCurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
  ${NSD_GetState} $RadioAllUsers $0
  ${If} $0 == ${BST_CHECKED}
    Call UseAllUsers
  ${Else}
    Call UseCurrentUser
  ${EndIf}
FunctionEnd

; The uninstaller serves the install it lies in: the current user's when
; that user's registration names its folder, else the one for all users.
Function un.onInit
  !if "${ARCH}" == "win64"
    SetRegView 64
  !endif
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${Else}
    StrCpy $AllUsers 1
    SetShellVarContext all
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP \
        "Sweepling was installed for all users: removing it needs an administrator." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Sweepling"
  SetOutPath "$INSTDIR"
  File "/oname=sweepling.exe" "${PROGRAM}"
  File "/oname=sweeplng.hlp" "${HELPFILE}"
  File "/oname=README.txt" "${README}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Sweepling.lnk" "$INSTDIR\sweepling.exe" "" "$INSTDIR\sweepling.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Sweepling"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\sweepling.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\sweepling.exe"
  Delete "$INSTDIR\sweeplng.hlp"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Sweepling.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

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
    ${If} $AllUsers == 1
      SetShellVarContext all
    ${EndIf}
  kept:

  ; Left only when it still holds the log or files of the user's own.
  RMDir "$INSTDIR"
SectionEnd
