; The per-user installer of Velmora Switcher: no administrator rights, the program in the user's
; own programs folder, a Start-menu shortcut, an entry under the user's installed apps, autostart
; and the program running when it is done. The uninstaller keeps the user's settings and learned
; words unless asked to remove them ("/REMOVESETTINGS" when silent).
;
; makensis -DVERSION=2026.09.24.1 -DPROGRAM=VelmoraSwitcher.exe -DICON=icon.ico
;          -DLICENSE=LICENSE.txt -DNOTICES=THIRD-PARTY-NOTICES.txt -DOUTFILE=setup.exe velmora_switcher.nsi
; Silent: setup.exe /S [/D=folder]; Uninstall.exe /S [/REMOVESETTINGS].

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinMessages.nsh

!define APP_NAME "Velmora Switcher"
!define PUBLISHER "Velmora"
!define EXE_NAME "VelmoraSwitcher.exe"
; The program's hidden main window: closing it ends the program through its normal shutdown.
!define WINDOW_CLASS "VelmoraSwitcherWindow"
; The mutex a running copy holds from its first moment to its end (app/src/windows/single_instance.cpp).
!define INSTANCE_MUTEX "Velmora/{4EB489C6-6702-43ad-A859-C2BA9DB18B00}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraSwitcher"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP_NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP_NAME} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the fallback; otherwise the one of the user's Windows interface.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Greek"

LangString ProgramSection ${LANG_ENGLISH} "${APP_NAME}"
LangString ProgramSection ${LANG_RUSSIAN} "${APP_NAME}"
LangString ProgramSection ${LANG_GERMAN} "${APP_NAME}"
LangString ProgramSection ${LANG_GREEK} "${APP_NAME}"
LangString SettingsSection ${LANG_ENGLISH} "Also remove my settings and learned words"
LangString SettingsSection ${LANG_RUSSIAN} "Удалить также мои настройки и выученные слова"
LangString SettingsSection ${LANG_GERMAN} "Auch meine Einstellungen und gelernten Wörter entfernen"
LangString SettingsSection ${LANG_GREEK} "Διαγραφή και των ρυθμίσεών μου και των λέξεων που έμαθε"
LangString ClosingProgram ${LANG_ENGLISH} "Closing the running ${APP_NAME}..."
LangString ClosingProgram ${LANG_RUSSIAN} "Закрываем запущенный ${APP_NAME}..."
LangString ClosingProgram ${LANG_GERMAN} "Der laufende ${APP_NAME} wird beendet..."
LangString ClosingProgram ${LANG_GREEK} "Κλείσιμο του ${APP_NAME} που εκτελείται..."
LangString StillRunning ${LANG_ENGLISH} "${APP_NAME} is still running. Close it from its tray menu and try again."
LangString StillRunning ${LANG_RUSSIAN} "${APP_NAME} всё ещё работает. Закройте его из меню значка в трее и попробуйте снова."
LangString StillRunning ${LANG_GERMAN} "${APP_NAME} läuft noch. Beenden Sie ihn über das Menü des Infobereichs und versuchen Sie es erneut."
LangString StillRunning ${LANG_GREEK} "Το ${APP_NAME} εκτελείται ακόμη. Κλείστε το από το μενού του εικονιδίου και δοκιμάστε ξανά."

; Closes a running instance through its main window and waits until its process has ended, so
; that its executable can be replaced or removed. Leaves $R9 = 1 when one is still running.
; A copy that has only just started (at log-on, or by the installer a moment ago) holds its
; mutex before it has a window: that one gets up to 10 seconds to make it.
!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
    StrCpy $R9 0
    StrCpy $R4 0
    ${Do}
        FindWindow $R0 "${WINDOW_CLASS}"
        ${If} $R0 != 0
            ${Break}
        ${EndIf}
        ; SYNCHRONIZE access is enough to see whether the mutex exists.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .R5'
        ${If} $R5 P= 0
            Return
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p R5)'
        ${If} $R4 >= 50
            ; Running without a window all this time: it cannot be asked to close.
            StrCpy $R9 1
            Return
        ${EndIf}
        IntOp $R4 $R4 + 1
        Sleep 200
    ${Loop}
    DetailPrint "$(ClosingProgram)"
    System::Call 'user32::GetWindowThreadProcessId(p R0, *i .R1)'
    ; SYNCHRONIZE: enough to wait for the process to end.
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i R1) p .R2'
    SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${If} $R2 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p R2, i 30000) i .R3'
        System::Call 'kernel32::CloseHandle(p R2)'
    ${Else}
        Sleep 2000
    ${EndIf}
    FindWindow $R0 "${WINDOW_CLASS}"
    ${If} $R0 != 0
        StrCpy $R9 1
    ${EndIf}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Section "$(ProgramSection)" ProgramSection
    SectionIn RO
    Call CloseRunningProgram
    ${If} $R9 == 1
        MessageBox MB_ICONEXCLAMATION|MB_OK "$(StillRunning)" /SD IDOK
        Abort
    ${EndIf}
    SetOutPath "$INSTDIR"
    SetOverwrite on
    File "/oname=${EXE_NAME}" "${PROGRAM}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${EXE_NAME}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\${EXE_NAME}",0'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

    ; Autostart on, the program resident, its settings card open.
    Exec '"$INSTDIR\${EXE_NAME}" --install'
SectionEnd

Section "un.$(ProgramSection)" UnProgramSection
    SectionIn RO
    Call un.CloseRunningProgram
    ${If} $R9 == 1
        MessageBox MB_ICONEXCLAMATION|MB_OK "$(StillRunning)" /SD IDOK
        Abort
    ${EndIf}
    ; Autostart off and the program's system-wide traces gone; a running instance would have
    ; ignored this, so it was closed first.
    ExecWait '"$INSTDIR\${EXE_NAME}" --remove'
    DeleteRegValue HKCU "${RUN_KEY}" "${EXE_NAME}"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    Delete "$INSTDIR\${EXE_NAME}"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Off unless the user ticks it: settings and learned words outlive a reinstall.
Section /o "un.$(SettingsSection)" UnSettingsSection
    RMDir /r "$APPDATA\Velmora\Switcher"
    RMDir "$APPDATA\Velmora"
SectionEnd

Function un.onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${UnSettingsSection}
    ${EndIf}
FunctionEnd
