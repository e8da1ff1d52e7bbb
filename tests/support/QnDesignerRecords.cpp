/*
 * Reads a dialog designer into plain value records and reports the first place where two such sets
 * differ. RecordsOf copies the dialog's own fields and then its controls in index order.
 * FirstDifference compares the dialog fields before the controls and matches controls by position,
 * so an inserted control shows up as a difference at its index. The Show and Same helpers supply
 * the message text and the equality test.
 */
#include <windows.h>

#include <afxwin.h>

#include "QnDesignerRecords.h"

#include <sstream>

#include "QN_BeautyDialogDesigner.h"

namespace qntest
{
namespace
{
// FirstDifference also compares rectangles through this text, which is equal exactly when all four
// edges are.
std::string Show(const RECT& r)
{
    std::ostringstream out;
    out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    return out.str();
}

// Styles are printed in hex without a prefix. "invalid" and "general" appear just in the unusual
// case, so a usual record ends in "create" or "subclass".
std::string Show(const DesignerControlRecord& r)
{
    std::ostringstream out;
    out << "[" << r.name << "] " << r.type << " template '" << r.templateName << "' text '" << r.text << "' style "
        << std::hex << r.style << " ex " << r.extendedStyle << std::dec << " at " << Show(r.position)
        << (r.create ? " create" : " subclass") << (r.valid ? "" : " invalid") << (r.fromGeneral ? " general" : "");
    return out.str();
}

// RECT is a plain Windows struct without an equality operator of its own.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lists the fields by hand: one added to the record but not here would differ unnoticed.
bool Same(const DesignerControlRecord& a, const DesignerControlRecord& b)
{
    return a.name == b.name && a.type == b.type && a.templateName == b.templateName && a.text == b.text &&
           a.style == b.style && a.extendedStyle == b.extendedStyle && Same(a.position, b.position) &&
           a.create == b.create && a.valid == b.valid && a.fromGeneral == b.fromGeneral;
}
} // namespace

DesignerRecords RecordsOf(const CQN_BeautyDialogDesigner& designer)
{
    DesignerRecords out;
    QN_DIALOG_CHARACTERISTICS dialog;
    // If the designer gives no dialog data, these fields keep their empty defaults and the
    // controls are still read.
    if (designer.GetDialogCharacteristics(&dialog))
    {
        out.name = dialog.name;
        out.text = dialog.text;
        out.templateName = dialog.templateName;
        out.controlTemplateFile = dialog.controlTemplateFile;
        out.dialogControlTemplateFile = dialog.dialogControlTemplateFile;
        out.generalControlsFile = dialog.generalControlsFile;
        out.dialogIniFlags = dialog.dialogIniFlags;
        out.position = dialog.position;
        out.clientPosition = dialog.clientPosition;
    }
    for (int i = 0; i < designer.GetControlCount(); ++i)
    {
        QN_CONTROL_CHARACTERISTICS r;
        // A refused control is skipped, so later ones move up: if index 1 of 3 is refused, index 2
        // lands at position 1.
        if (designer.GetControlCharacteristics(i, &r))
            out.controls.push_back({r.name, r.type, r.templateName, r.text, r.style, r.extendedStyle, r.position,
                                    r.create, r.valid, r.fromGeneral});
    }
    return out;
}

std::string FirstDifference(const DesignerRecords& expected, const DesignerRecords& actual)
{
    // Every field is turned into text so that one loop can compare and print them; the order here
    // decides which difference is reported first.
    const std::pair<const char*, std::pair<std::string, std::string>> texts[] = {
        {"name", {expected.name, actual.name}},
        {"text", {expected.text, actual.text}},
        {"template", {expected.templateName, actual.templateName}},
        {"controlTemplateFile", {expected.controlTemplateFile, actual.controlTemplateFile}},
        {"dialogControlTemplateFile", {expected.dialogControlTemplateFile, actual.dialogControlTemplateFile}},
        {"generalControlsFile", {expected.generalControlsFile, actual.generalControlsFile}},
        {"dialogIniFlags", {expected.dialogIniFlags, actual.dialogIniFlags}},
        {"position", {Show(expected.position), Show(actual.position)}},
        {"clientPosition", {Show(expected.clientPosition), Show(actual.clientPosition)}},
    };
    for (const auto& text : texts)
        if (text.second.first != text.second.second)
            return std::string("dialog ") + text.first + ": '" + text.second.first + "' became '" +
                   text.second.second + "'";
    // Runs to the end of the longer list, so a missing or additional control counts as a
    // difference.
    for (size_t i = 0; i < expected.controls.size() || i < actual.controls.size(); ++i)
    {
        // The bounds tests come first and guard the indexing in Same.
        if (i < expected.controls.size() && i < actual.controls.size() && Same(expected.controls[i], actual.controls[i]))
            continue;
        // With two controls expected and three found, this gives "record 2: (none) became" and
        // then the third control.
        return "record " + std::to_string(i) + ": " +
               (i < expected.controls.size() ? Show(expected.controls[i]) : std::string("(none)")) + " became " +
               (i < actual.controls.size() ? Show(actual.controls[i]) : std::string("(none)"));
    }
    return "";
}
} // namespace qntest
