// The readers the fuzz harness drives: one row per entry point of the library that reads a file or
// a text from outside (settings files, pictures, bitmap-font descriptions, markup captions).
// A reader joins the harness by adding a row.
#pragma once
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

class CQN_BeautyDialog;

namespace qnfuzz
{
// What a row's run gets besides the input: its own work folder and a place for wrong answers.
struct Context
{
    std::string work; // the row's folder for input files and what the reader writes
    // Chosen from the input's bytes, for what a row varies besides the input (a font, flags, an
    // encoding, a picture): a saved input replays with the choices it was found with.
    unsigned variant = 0;
    std::vector<std::string> failures;

    void Fail(const std::string& what) { failures.push_back(what); }
    std::string Path(const std::string& name) const { return work + "\\" + name; }
};

struct Reader
{
    const char* name;      // also the findings folder
    const char* seeds;     // folder below the seeds folder
    const char* pattern;   // the seed files in it
    const char* extension; // of the input file the reader is given, and of findings
    unsigned mutations;    // MutationSet
    size_t maxSize;        // of a mutated input
    unsigned inputs;       // mutated inputs per run of the suite
    void (*prepare)(Context&);
    // Runs the entry point on one input and checks what it answers; true when the reader accepted
    // the input (a loaded file, a parsed caption).
    bool (*run)(const std::string& input, Context&);
};

const std::vector<Reader>& Readers();
// The tool tips' style files and tip texts (FuzzToolTip.cpp).
void PrepareToolTip(Context& context);
bool RunToolTip(const std::string& input, Context& context);
// The dialog INI files of the designer (FuzzDialogIni.cpp).
// A hidden skinned dialog window without items, for a designer to load into.
bool CreateEmptyDialog(CQN_BeautyDialog& dialog);
void PrepareDialogIni(Context& context);
bool RunDialogIni(const std::string& input, Context& context);
// The control-template files (FuzzTemplate.cpp).
void PrepareTemplate(Context& context);
bool RunTemplate(const std::string& input, Context& context);
// The tree-list view's section files and header strings (FuzzTreeListView.cpp).
void PrepareTreeListView(Context& context);
bool RunTreeListView(const std::string& input, Context& context);
bool RunTreeListHeader(const std::string& input, Context& context);
// How test output names a row.
inline void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << reader.name;
}

// Writes a whole file; false when it cannot.
bool WriteWholeFile(const std::string& path, const std::string& data);
bool ReadWholeFile(const std::string& path, std::string& data);
} // namespace qnfuzz
