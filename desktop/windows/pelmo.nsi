; Pelmo's Windows installer: the program for all users in Program Files,
; a Start-menu entry, the uninstaller and its Add/Remove Programs entry.
; Opening mailto: links and the Simple MAPI mark are offered as components,
; off unless ticked (on the command line: /MAILTO and /MAPI beside /S).
;
; The build defines VERSION (three numbers), STAGE (the folder with
; pelmo.exe, README.txt and licence\), MARK (installed.txt, the mark of an
; installed copy), ICON (the program's) and OUTFILE.

; A 64-bit installer, as the program is: its Program Files and registry are
; the 64-bit ones.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmo"
!define APP_KEY "Software\Pelmo"
!define CAPABILITIES_KEY "${APP_KEY}\Capabilities"
!define PROGID "Pelmo.mailto"
!define PROGID_KEY "Software\Classes\${PROGID}"
!define MAPI_KEY "Software\Microsoft\Windows Messaging Subsystem"

Name "Pelmo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pelmo"
BrandingText "Pelmo ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; No "start Pelmo now": it would run with the installer's administrator
; rights, and under another user's %APPDATA% where an administrator's name
; was typed in; the Start menu starts it as the user.
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_CZECH} "ProductName" "Pelmo"
VIAddVersionKey /LANG=${LANG_CZECH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_CZECH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_CZECH} "FileDescription" "Instalace programu Pelmo"
VIAddVersionKey /LANG=${LANG_CZECH} "LegalCopyright" "Pelmo"

LangString SectionProgram ${LANG_CZECH} "Pelmo"
LangString SectionMailto ${LANG_CZECH} "Odkazy mailto:"
LangString SectionMapi ${LANG_CZECH} "Simple MAPI"
LangString SectionSettings ${LANG_CZECH} "Moje nastavení"
LangString AboutProgram ${LANG_CZECH} "Program, jeho položka v nabídce Start a odinstalace."
LangString AboutMailto ${LANG_CZECH} "Pelmo se nabídne mezi výchozími programy Windows pro odkazy mailto: a zvolit je tam můžete."
LangString AboutMapi ${LANG_CZECH} "Označí v systému Simple MAPI za dostupné, takže Pelmo předá zprávu výchozímu poštovnímu programu i uživateli bez práv správce."
LangString AboutUninstall ${LANG_CZECH} "Odstraní program, jeho položku v nabídce Start a vše, co instalace zapsala do registru."
LangString AboutSettings ${LANG_CZECH} "Smaže i nastavení a seznamy adres, předmětů a textů uživatele, který odinstaluje (%APPDATA%\Pelmo)."
LangString Description ${LANG_CZECH} "Odešle e-mail s přílohami jednomu příjemci nebo celé skupině adres"
LangString MailtoName ${LANG_CZECH} "Odkaz mailto: v Pelmu"

Var Parameters

; Opening mailto: links: Pelmo offers itself to Default Programs, where the
; user chooses it; the system's own mailto key is left as it is.
!macro RegisterMailto
  WriteRegStr HKLM "${PROGID_KEY}" "" "$(MailtoName)"
  WriteRegStr HKLM "${PROGID_KEY}\DefaultIcon" "" "$INSTDIR\pelmo.exe,0"
  WriteRegStr HKLM "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\pelmo.exe" "%1"'
  WriteRegStr HKLM "${CAPABILITIES_KEY}" "ApplicationName" "Pelmo"
  WriteRegStr HKLM "${CAPABILITIES_KEY}" "ApplicationDescription" "$(Description)"
  WriteRegStr HKLM "${CAPABILITIES_KEY}" "ApplicationIcon" "$INSTDIR\pelmo.exe,0"
  WriteRegStr HKLM "${CAPABILITIES_KEY}\URLAssociations" "mailto" "${PROGID}"
  WriteRegStr HKLM "Software\RegisteredApplications" "Pelmo" "${CAPABILITIES_KEY}"
!macroend

!macro UnregisterMailto
  DeleteRegValue HKLM "Software\RegisteredApplications" "Pelmo"
  DeleteRegKey HKLM "${CAPABILITIES_KEY}"
  DeleteRegKey /ifempty HKLM "${APP_KEY}"
  DeleteRegKey HKLM "${PROGID_KEY}"
!macroend

; Simple MAPI: the program hands a message to the default mail client once
; the system marks MAPI as present. Pelmo marks it itself before a send, but
; a user without administrator rights cannot; the installer can. What the
; value was before is kept in the uninstall key and comes back with the
; uninstaller.
!macro MarkMapi
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "MapiMarked"
  ${If} $0 != "1"
    ClearErrors
    ReadRegStr $1 HKLM "${MAPI_KEY}" "MAPI"
    ${If} ${Errors}
      WriteRegStr HKLM "${UNINSTALL_KEY}" "MapiBefore" ""
      WriteRegStr HKLM "${UNINSTALL_KEY}" "MapiBeforeAbsent" "1"
    ${Else}
      WriteRegStr HKLM "${UNINSTALL_KEY}" "MapiBefore" "$1"
      WriteRegStr HKLM "${UNINSTALL_KEY}" "MapiBeforeAbsent" "0"
    ${EndIf}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "MapiMarked" "1"
  ${EndIf}
  WriteRegStr HKLM "${MAPI_KEY}" "MAPI" "1"
!macroend

!macro UnmarkMapi
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "MapiMarked"
  ${If} $0 == "1"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "MapiBeforeAbsent"
    ${If} $1 == "1"
      DeleteRegValue HKLM "${MAPI_KEY}" "MAPI"
      DeleteRegKey /ifempty HKLM "${MAPI_KEY}"
    ${Else}
      ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "MapiBefore"
      WriteRegStr HKLM "${MAPI_KEY}" "MAPI" "$1"
    ${EndIf}
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "MapiMarked"
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "MapiBefore"
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "MapiBeforeAbsent"
  ${EndIf}
!macroend

Section "$(SectionProgram)" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\pelmo.exe"
  File "${STAGE}\README.txt"
  File "${MARK}"
  SetOutPath "$INSTDIR\licence"
  File "${STAGE}\licence\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Pelmo.lnk" "$INSTDIR\pelmo.exe" "" "$INSTDIR\pelmo.exe" 0 \
    SW_SHOWNORMAL "" "$(Description)"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pelmo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelmo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(SectionMailto)" SecMailto
  !insertmacro RegisterMailto
SectionEnd

Section /o "$(SectionMapi)" SecMapi
  !insertmacro MarkMapi
SectionEnd

; A component left out of a new installation over an old one goes away.
Section "-Unticked"
  ${IfNot} ${SectionIsSelected} ${SecMailto}
    !insertmacro UnregisterMailto
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SecMapi}
    !insertmacro UnmarkMapi
  ${EndIf}
SectionEnd

; Ticks a component when its switch is on the command line.
!macro TickOnSwitch SWITCH SECTION
  ClearErrors
  ${GetOptions} $Parameters "${SWITCH}" $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SECTION}
  ${EndIf}
!macroend

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(AboutProgram)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMailto} "$(AboutMailto)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMapi} "$(AboutMapi)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $Parameters
  !insertmacro TickOnSwitch "/MAILTO" ${SecMailto}
  !insertmacro TickOnSwitch "/MAPI" ${SecMapi}
FunctionEnd

Section "un.$(SectionProgram)" UnSecProgram
  SectionIn RO
  !insertmacro UnregisterMailto
  !insertmacro UnmarkMapi

  SetShellVarContext all
  Delete "$SMPROGRAMS\Pelmo.lnk"

  Delete "$INSTDIR\pelmo.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\licence\*.txt"
  RMDir "$INSTDIR\licence"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: whatever else the user put there stays.
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The settings and lists of the user who uninstalls, only when asked
; (on the command line: /REMOVESETTINGS beside /S).
Section /o "un.$(SectionSettings)" UnSecSettings
  SetShellVarContext current
  RMDir /r "$APPDATA\Pelmo"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "$(AboutUninstall)"
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "$(AboutSettings)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $Parameters
  !insertmacro TickOnSwitch "/REMOVESETTINGS" ${UnSecSettings}
FunctionEnd
