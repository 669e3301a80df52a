; Murvane's installer and uninstaller (NSIS 3, 64-bit Unicode).
;
; Built by installer/CMakeLists.txt, which passes:
;   VERSION, VERSION4   the program's version ("6.1") and its four-part form
;   STAGE               the program folder as it ships (executables, data files)
;   FILES_NSH           the generated list of those files (install and remove)
;   OUTFILE             the setup program to write
;   TOP                 the source tree (icon, wizard picture)
;   MAIN_WINDOW_CLASS, EXIT_COMMAND
;                       how to ask a running Murvane to leave (see CloseMurvane)
;
; Per user and without elevation: the program folder holds the settings and
; the user's lists, so it has to stay writable for the user who runs Murvane,
; which a folder under Program Files is not.

Unicode true
Target amd64-unicode
ManifestSupportedOS all
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include Sections.nsh
!include "${FILES_NSH}"

!define PRODUCT "Murvane"
!define PUBLISHER "Murvane"
!define WEBSITE "https://www.murvane.example/"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Murvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; Search and Erase keeps its own values here, as the classic runtime did.
!define SEARCH_KEY "Software\VB and VBA Program Settings\Quorvel"
!define UNINSTALLER "uninstall.exe"
!define SYNCHRONIZE 0x00100000
; How long a running Murvane gets to leave before the user is asked.
!define EXIT_WAIT_MS 15000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Murvane"
; A new version goes where the last one is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) the Murvane developers"

!define MUI_ICON "${TOP}\src\app\res\murvane.ico"
!define MUI_UNICON "${TOP}\src\app\res\murvane.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${TOP}\installer\wizard.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${TOP}\installer\wizard.bmp"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "This will install ${PRODUCT} ${VERSION}, the privacy tracks cleaner, for you alone: it needs no administrator rights.$\r$\n$\r$\nYour settings and lists live in the program folder and are kept when you install a new version over this one.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\License.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\murvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_TEXT_TOP "Untick $\"Your settings and lists$\" to keep them in the program folder for a later installation."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; ---------------------------------------------------------------------------
; A running Murvane holds its program files open and would write its settings
; back after they were removed. It is asked to leave as the user would ask it,
; through File > Exit (WM_COMMAND with that item's id, posted to its main
; window), so it runs its own exit procedure: hot keys released, tray icon
; removed. It is never ended by force: if it does not leave, the user is asked
; to close it, and a silent run gives up with exit code 2.
!macro CLOSE_MURVANE prefix
Function ${prefix}CloseMurvane
  StrCpy $R9 0  ; the window asked last
  ${Do}
    FindWindow $R0 "${MAIN_WINDOW_CLASS}"
    ${If} $R0 == 0
      Return
    ${EndIf}
    ${If} $R0 == $R9
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is still running and did not close.$\r$\nClose it (File > Exit), then click Retry." \
        /SD IDCANCEL IDRETRY retry
      DetailPrint "${PRODUCT} is still running."
      SetErrorLevel 2
      Abort "${PRODUCT} is still running."
      retry:
    ${EndIf}
    DetailPrint "Asking ${PRODUCT} to exit..."
    StrCpy $R9 $R0
    System::Call "user32::GetWindowThreadProcessId(p R0, *i .R1)"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i R1) p .R2"
    System::Call "user32::PostMessageW(p R0, i ${WM_COMMAND}, p ${EXIT_COMMAND}, p 0)"
    ${If} $R2 != 0
      System::Call "kernel32::WaitForSingleObject(p R2, i ${EXIT_WAIT_MS}) i"
      System::Call "kernel32::CloseHandle(p R2)"
    ${Else}
      ; No handle to wait on: wait for the window to go instead.
      StrCpy $R3 0
      ${DoWhile} $R3 < ${EXIT_WAIT_MS}
        System::Call "user32::IsWindow(p R0) i .R4"
        ${If} $R4 = 0
          ${Break}
        ${EndIf}
        Sleep 100
        IntOp $R3 $R3 + 100
      ${Loop}
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_MURVANE ""
!insertmacro CLOSE_MURVANE "un."

; ---------------------------------------------------------------------------
; Installation

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetShellVarContext current
  Call CloseMurvane

  !insertmacro MURVANE_INSTALL_PROGRAM_FILES
  ; The user's own files ship with a first content; a new installation never
  ; writes over them.
  SetOverwrite off
  !insertmacro MURVANE_INSTALL_USER_FILES
  SetOverwrite on
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\murvane.exe" "" \
    "$INSTDIR\murvane.exe" 0 SW_SHOWNORMAL "" "Erase the tracks of your computer use"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Help.lnk" "$INSTDIR\help.html"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\murvane.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; ---------------------------------------------------------------------------
; Uninstallation
;
; Nothing is deleted through a link. A file or folder of the program folder
; may be a link the user (or a plug-in's installer) put there, to a folder
; or file that is not Murvane's; NSIS's Delete and RMDir would follow it, and
; under Wine even RMDir of a link to an empty folder removes the folder it
; leads to. So the files and folders are removed by the console program's
; "remove" verb, which goes through the erasure primitives: an entry whose
; final path is not its own place is left, with everything behind it, and
; the program folder then stays (RMDir without /r removes only an empty one).
; The console program goes last, once nothing else needs it.
;
; Silent (/S), the settings go with the program, unless /KEEPSETTINGS is
; given: a silent uninstall is asked for by someone removing Murvane, and a
; folder left behind would surprise them more than missing settings would.

Section "un.${PRODUCT}" SecUnProgram
  SectionIn RO
  SetShellVarContext current
  Call un.CloseMurvane

  !insertmacro MURVANE_REMOVE_PROGRAM_FILES
  ${If} $0 != 0
    DetailPrint "Some program files stay in $INSTDIR ($0)."
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Help.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  ; Started at logon, it would point at a program that is gone.
  DeleteRegValue HKCU "${RUN_KEY}" "Murvane"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Search and Erase's few values live outside the program folder, where no
  ; later installation would look for them as kept settings.
  DeleteRegKey HKCU "${SEARCH_KEY}"
SectionEnd

Section "un.Your settings and lists" SecUnSettings
  ; The track selection, options and statistics, the custom items, the keep
  ; lists (cookies, typed addresses, sites), Search and Erase's patterns, the
  ; plug-ins, and what a rewrite cut short may have left of them.
  nsExec::ExecToLog '"$INSTDIR\murvane-cli.exe" remove prisd.dat prisd.dat.new cusd.dat \
    cusd.dat.new keepcook.dat keepcook.dat.new keepurl.dat keepurl.dat.new keepsite.dat \
    keepsite.dat.new Ext.txt Ext.txt.new plus-in'
  Pop $0
  ${If} $0 != 0
    DetailPrint "Some of your files stay in $INSTDIR ($0)."
  ${EndIf}
SectionEnd

Section "-un.Folder"
  Delete "$INSTDIR\murvane-cli.exe"
  ; Only when empty: files the user put there, links, or the settings kept, stay.
  RMDir "$INSTDIR"
SectionEnd

LangString DESC_UnProgram ${LANG_ENGLISH} "The program, the console program, the help, the shortcuts and Search and Erase's settings."
LangString DESC_UnSettings ${LANG_ENGLISH} "prisd.dat, cusd.dat, keepcook.dat, keepurl.dat, keepsite.dat, Ext.txt and the plug-ins."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnProgram} $(DESC_UnProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnSettings} $(DESC_UnSettings)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  SetShellVarContext current
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/KEEPSETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecUnSettings}
  ${EndIf}
FunctionEnd
