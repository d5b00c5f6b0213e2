; A real installer wizard for examples/install-wizard.pvl to drive, built by
; the end-to-end tests with makensis: welcome, licence, folder, progress and
; finish pages. It installs two files into the folder chosen on the folder
; page. makensis -DOUTFILE=PATH pivral-demo.nsi
!include "MUI2.nsh"

Name "Pivral Demo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Pivral Demo"
RequestExecutionLevel user
ShowInstDetails show

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "payload\licence.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Section "Pivral Demo"
  SetOutPath "$INSTDIR"
  File "payload\readme.txt"
  File "payload\settings.ini"
SectionEnd
