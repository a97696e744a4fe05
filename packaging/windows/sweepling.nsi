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
;
; The installer and the uninstaller speak the user's display language where
; the program has it (NSIS's own texts from its language files, ours below),
; else English; Portuguese is Brazilian Portuguese only, as in the program.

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
Caption "$(SetupCaption)"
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
!include "${LANGUAGE_FILES}"

; The first language is the one for a user whose language is none of these.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\German.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\French.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Spanish.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\PortugueseBR.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Russian.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

LangString SetupCaption ${LANG_ENGLISH} "Sweepling ${VERSION} Setup"
LangString SetupCaption ${LANG_GERMAN} "Installation von Sweepling ${VERSION}"
LangString SetupCaption ${LANG_FRENCH} "Installation de Sweepling ${VERSION}"
LangString SetupCaption ${LANG_SPANISH} "Instalación de Sweepling ${VERSION}"
LangString SetupCaption ${LANG_PORTUGUESEBR} "Instalação do Sweepling ${VERSION}"
LangString SetupCaption ${LANG_RUSSIAN} "Установка Sweepling ${VERSION}"
LangString SetupCaption ${LANG_JAPANESE} "Sweepling ${VERSION} セットアップ"

LangString NotFor32Bit ${LANG_ENGLISH} "This is the 64-bit Sweepling, and this Windows is 32-bit.$\r$\nInstall Sweepling with sweepling-${VERSION}-win32-setup.exe instead."
LangString NotFor32Bit ${LANG_GERMAN} "Dies ist das 64-Bit-Sweepling, dieses Windows ist aber ein 32-Bit-System.$\r$\nInstallieren Sie Sweepling stattdessen mit sweepling-${VERSION}-win32-setup.exe."
LangString NotFor32Bit ${LANG_FRENCH} "Ceci est la version 64 bits de Sweepling, et ce Windows est en 32 bits.$\r$\nInstallez plutôt Sweepling avec sweepling-${VERSION}-win32-setup.exe."
LangString NotFor32Bit ${LANG_SPANISH} "Esta es la versión de 64 bits de Sweepling y este Windows es de 32 bits.$\r$\nInstale Sweepling con sweepling-${VERSION}-win32-setup.exe en su lugar."
LangString NotFor32Bit ${LANG_PORTUGUESEBR} "Esta é a versão de 64 bits do Sweepling, e este Windows é de 32 bits.$\r$\nInstale o Sweepling com o sweepling-${VERSION}-win32-setup.exe."
LangString NotFor32Bit ${LANG_RUSSIAN} "Это 64-разрядная версия Sweepling, а эта система Windows — 32-разрядная.$\r$\nУстановите Sweepling с помощью sweepling-${VERSION}-win32-setup.exe."
LangString NotFor32Bit ${LANG_JAPANESE} "これは 64 ビット版の Sweepling ですが、この Windows は 32 ビット版です。$\r$\n代わりに sweepling-${VERSION}-win32-setup.exe で Sweepling をインストールしてください。"

LangString AllUsersNeedAdmin ${LANG_ENGLISH} "Installing Sweepling for all users needs an administrator.$\r$\nInstall it for yourself alone with /CurrentUser."
LangString AllUsersNeedAdmin ${LANG_GERMAN} "Um Sweepling für alle Benutzer zu installieren, sind Administratorrechte erforderlich.$\r$\nMit /CurrentUser installieren Sie es nur für sich selbst."
LangString AllUsersNeedAdmin ${LANG_FRENCH} "L'installation de Sweepling pour tous les utilisateurs nécessite un administrateur.$\r$\nInstallez-le pour vous seul avec /CurrentUser."
LangString AllUsersNeedAdmin ${LANG_SPANISH} "Para instalar Sweepling para todos los usuarios se necesita un administrador.$\r$\nInstálelo solo para usted con /CurrentUser."
LangString AllUsersNeedAdmin ${LANG_PORTUGUESEBR} "Instalar o Sweepling para todos os usuários exige um administrador.$\r$\nInstale-o somente para você com /CurrentUser."
LangString AllUsersNeedAdmin ${LANG_RUSSIAN} "Для установки Sweepling для всех пользователей нужны права администратора.$\r$\nУстановите его только для себя с ключом /CurrentUser."
LangString AllUsersNeedAdmin ${LANG_JAPANESE} "すべてのユーザー向けに Sweepling をインストールするには管理者権限が必要です。$\r$\n/CurrentUser を指定すると、自分専用にインストールできます。"

; The page that asks an administrator for whom to install. Its mnemonics
; differ from those of the buttons below it (NSIS's "Back" and "Next").
LangString ModeQuestion ${LANG_ENGLISH} "Install Sweepling for:"
LangString ModeQuestion ${LANG_GERMAN} "Sweepling installieren für:"
LangString ModeQuestion ${LANG_FRENCH} "Installer Sweepling pour :"
LangString ModeQuestion ${LANG_SPANISH} "Instalar Sweepling para:"
LangString ModeQuestion ${LANG_PORTUGUESEBR} "Instalar o Sweepling para:"
LangString ModeQuestion ${LANG_RUSSIAN} "Установить Sweepling для:"
LangString ModeQuestion ${LANG_JAPANESE} "Sweepling をインストールする対象:"
LangString ModeAllUsers ${LANG_ENGLISH} "&Anyone who uses this computer (all users)"
LangString ModeAllUsers ${LANG_GERMAN} "&Alle Benutzer dieses Computers"
LangString ModeAllUsers ${LANG_FRENCH} "&Tous les utilisateurs de cet ordinateur"
LangString ModeAllUsers ${LANG_SPANISH} "&Todos los usuarios de este equipo"
LangString ModeAllUsers ${LANG_PORTUGUESEBR} "&Todos os usuários deste computador"
LangString ModeAllUsers ${LANG_RUSSIAN} "&Все пользователи этого компьютера"
LangString ModeAllUsers ${LANG_JAPANESE} "このコンピューターを使うすべてのユーザー(&A)"
LangString ModeCurrentUser ${LANG_ENGLISH} "Only for &me"
LangString ModeCurrentUser ${LANG_GERMAN} "Nur für &mich"
LangString ModeCurrentUser ${LANG_FRENCH} "Pour &moi uniquement"
LangString ModeCurrentUser ${LANG_SPANISH} "Solo para &mí"
LangString ModeCurrentUser ${LANG_PORTUGUESEBR} "Somente para &mim"
LangString ModeCurrentUser ${LANG_RUSSIAN} "Только для &меня"
LangString ModeCurrentUser ${LANG_JAPANESE} "自分のみ(&M)"

LangString RemovalNeedsAdmin ${LANG_ENGLISH} "Sweepling was installed for all users: removing it needs an administrator."
LangString RemovalNeedsAdmin ${LANG_GERMAN} "Sweepling wurde für alle Benutzer installiert: Zum Entfernen sind Administratorrechte erforderlich."
LangString RemovalNeedsAdmin ${LANG_FRENCH} "Sweepling a été installé pour tous les utilisateurs : sa suppression nécessite un administrateur."
LangString RemovalNeedsAdmin ${LANG_SPANISH} "Sweepling se instaló para todos los usuarios: para quitarlo se necesita un administrador."
LangString RemovalNeedsAdmin ${LANG_PORTUGUESEBR} "O Sweepling foi instalado para todos os usuários: removê-lo exige um administrador."
LangString RemovalNeedsAdmin ${LANG_RUSSIAN} "Sweepling установлен для всех пользователей: для его удаления нужны права администратора."
LangString RemovalNeedsAdmin ${LANG_JAPANESE} "Sweepling はすべてのユーザー向けにインストールされています。削除するには管理者権限が必要です。"

LangString RemoveSettings ${LANG_ENGLISH} "Remove Sweepling's settings and its activity log as well?"
LangString RemoveSettings ${LANG_GERMAN} "Auch die Einstellungen und das Protokoll von Sweepling entfernen?"
LangString RemoveSettings ${LANG_FRENCH} "Supprimer aussi les paramètres de Sweepling et son journal ?"
LangString RemoveSettings ${LANG_SPANISH} "¿Quitar también la configuración de Sweepling y su registro de actividad?"
LangString RemoveSettings ${LANG_PORTUGUESEBR} "Remover também as configurações e o registro de atividades do Sweepling?"
LangString RemoveSettings ${LANG_RUSSIAN} "Удалить также настройки Sweepling и его журнал?"
LangString RemoveSettings ${LANG_JAPANESE} "Sweepling の設定とログも削除しますか?"

; Where the user's own language is missing NSIS takes another of its
; family: European Portuguese would read Brazilian texts, which the program
; does not show it. English then, as in the program.
!macro EnglishForOtherPortuguese
  ${If} $LANGUAGE == ${LANG_PORTUGUESEBR}
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
    ${If} $0 != ${LANG_PORTUGUESEBR}
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
  ${EndIf}
!macroend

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
  !insertmacro EnglishForOtherPortuguese
  !if "${ARCH}" == "win64"
    ${IfNot} ${RunningX64}
      MessageBox MB_OK|MB_ICONSTOP \
        "$(NotFor32Bit)" /SD IDOK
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
        "$(AllUsersNeedAdmin)" /SD IDOK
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
  ${NSD_CreateLabel} 0 0 100% 12u "$(ModeQuestion)"
  Pop $0
  ${NSD_CreateRadioButton} 10u 18u 100% 12u "$(ModeAllUsers)"
  Pop $RadioAllUsers
  ${NSD_CreateRadioButton} 10u 34u 100% 12u "$(ModeCurrentUser)"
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
  !insertmacro EnglishForOtherPortuguese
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
        "$(RemovalNeedsAdmin)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Sweepling"
  SetOutPath "$INSTDIR"
  File "/oname=sweepling.exe" "${PROGRAM}"
  File "/oname=sweeplng.hlp" "${HELPFILE}"
  !insertmacro LanguageFiles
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
  !insertmacro un.LanguageFiles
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
      "$(RemoveSettings)" /SD IDNO IDYES purge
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
