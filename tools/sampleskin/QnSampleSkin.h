// The sample skin: a template file with a template of every control class (and a tree-list view
// template), the pictures it names, drawn in code (four state sheets with a band for every control
// family, a nine-grid dialog background, its region picture and a bitmap font for captions), and
// dialog INI files that lay out skinned dialogs from those templates. The demo, the tests and the
// benchmark write the files into a folder of their own and load them as any host would.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace qnsample
{
// The template file's name below the folder.
constexpr char kTemplateFile[] = "sample_skin.ini";
// The dialog template every sample dialog file names.
constexpr char kDialogTemplate[] = "SampleDialog";
// The rich tool tips' style file and its style.
constexpr char kToolTipFile[] = "sample_tooltips.ini";
constexpr char kToolTipStyle[] = "sample";

// One template of the template file: its section name and its class as the file writes it. The
// tree-list view template has a class of its own ("CQN_QNTLCView"), which the file cache keeps as a
// custom class; the view reads it through its own reader.
struct SSampleTemplate
{
    const char* name;
    const char* controlClass;
};
// Every template of the template file, in file order.
const std::vector<SSampleTemplate>& SampleTemplates();

// One dialog INI file: its name below the folder and what it shows.
struct SSampleDialog
{
    const char* file;
    const char* title;
};
// Every sample dialog file. All name kDialogTemplate but "sample_popup.ini", a drop-down's nested
// dialog on the plain template "PopupDialog".
const std::vector<SSampleDialog>& SampleDialogs();

// The state sheets' file names below the folder: 0 standard, 1 pressed, 2 highlighted, 3 disabled.
const char* SampleStateSheet(int state);
// Where the check box's mark sits on the state sheets: empty on the standard sheet, ticked on the
// pressed one, greyed on the disabled one. Hosts that need check marks as pictures of their own (an
// image list) cut them there.
RECT SampleCheckMark();

// The texts of the files, as written.
std::string SampleTemplateText();
std::string SampleDialogText(const char* file);
std::string SampleToolTipText();
// A dialog file of `controls` controls (a mix of buttons, labels, edit fields, faders, knobs,
// level meters, check boxes and combo boxes) on a grid, for the benchmark.
std::string SampleGridDialogText(int controls);

// Writes the template file, its pictures, its caption font, the tool tips' style file and every
// sample dialog file into the
// folder (which exists and ends with a separator). False when a file cannot be written.
bool WriteSampleFiles(const std::string& folder);

// Writes a bitmap font of the printable ASCII range, drawn from a GDI font of the given height and
// weight, as "<path>.bmp" with its "<path>.bmp.description.txt". `path` is the name the font is
// loaded by. False when a file cannot be written.
bool WriteBitmapFont(const std::string& path, const char* face, int height, int weight);
} // namespace qnsample
