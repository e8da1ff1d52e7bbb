// The designer's listener accumulator: one table over its 22 notifiers, each checked for the listeners
// its mask bit reaches, its answer without listeners and with listeners that override nothing, its
// combined result, the arguments that arrive, and its busy bit against re-entry.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNControlTemplateCacheEntry.h"
#include "QN_BeautyDialogDesignerListenerAccu.h"
#include "QN_UniButtonListener.h"

namespace
{
using Accu = CQN_BeautyDialogDesignerListenerAccu;
using Log = std::vector<std::string>;
using EntryPtr = Accu::TemplateEntryPtr;

// Distinct objects the notifications pass through; the probe names them in its log.
CQN_Sender g_sender(nullptr, 0);
// Each cast gives an opaque type an address of its own inside this array. Name compares those
// addresses and the probes log the result without reading through them, so one char apiece is
// enough. Two pointers sharing an index would get the same name in the log, and swapped arguments
// would go unnoticed.
char g_tokens[16];
auto* const g_dialog = reinterpret_cast<QN_DIALOG_CHARACTERISTICS*>(&g_tokens[0]);
auto* const g_reader = reinterpret_cast<CQNIniFileReader*>(&g_tokens[1]);
auto* const g_control = reinterpret_cast<QN_CONTROL_CHARACTERISTICS*>(&g_tokens[2]);
auto* const g_button = reinterpret_cast<tagsQNBInitProperties*>(&g_tokens[3]);
auto* const g_static = reinterpret_cast<tagsQNSInitProperties*>(&g_tokens[4]);
auto* const g_edit = reinterpret_cast<tagsQNEInitProperties*>(&g_tokens[5]);
auto* const g_fader = reinterpret_cast<tagsQNFInitProperties*>(&g_tokens[6]);
auto* const g_wnd = reinterpret_cast<CWnd*>(&g_tokens[7]);
auto* const g_other = reinterpret_cast<CWnd*>(&g_tokens[8]);
auto* const g_menu = reinterpret_cast<HMENU>(&g_tokens[9]);
NMHDR g_header = {};
WINDOWPOS g_pos = {};
RECT g_itemRect = {};
CPoint g_cursor(7, 8);
void* g_object = nullptr;
HWND g_window = nullptr;
UINT g_id = 0;
// A real object and not a token, because a probe that answers true to WindowProc writes 77 through
// this pointer.
LRESULT g_result = 0;
// Callbacks receive entries by const reference and the probe logs the address of what arrived.
// "entry" therefore appears in the log when the accumulator hands on this very object; a copy made
// on the way would have another address and log as "?".
const EntryPtr g_noEntry;

// Turns an argument back into a word by its address, so that a log line shows which object arrived
// without looking at its contents.
std::string Name(const void* p)
{
    struct Known
    {
        const void* address;
        const char* name;
    };
    // The tokens are addresses already, while the real objects are listed by their own address.
    // For g_object, g_window and g_id that means the variable the listener is to fill in, not the
    // null or zero it holds.
    const Known known[] = {{&g_sender, "sender"}, {g_dialog, "dialog"},  {g_reader, "reader"},  {g_control, "control"},
                           {g_button, "button"},  {g_static, "static"},  {g_edit, "edit"},      {g_fader, "fader"},
                           {g_wnd, "wnd"},        {g_other, "other"},    {g_menu, "menu"},      {&g_header, "header"},
                           {&g_pos, "pos"},       {&g_itemRect, "rect"}, {&g_cursor, "cursor"}, {&g_object, "object"},
                           {&g_window, "window"}, {&g_id, "id"},         {&g_result, "result"}, {&g_noEntry, "entry"}};
    for (const Known& k : known)
        if (k.address == p)
            return k.name;
    // Null and copies end here too. The "?" then differs from the expected text of the row, so a
    // lost or replaced argument fails the comparison.
    return "?";
}

// Gives left:top:right:bottom, so CRect(1, 2, 3, 4) becomes "1:2:3:4". The colons keep the four
// numbers together as one argument among the commas that separate arguments.
std::string R(const CRect& r)
{
    return std::to_string(r.left) + ":" + std::to_string(r.top) + ":" + std::to_string(r.right) + ":" +
           std::to_string(r.bottom);
}

// Logs "<name>.<callback>(<arguments>)" and answers `answer` (or `text`).
class Probe : public CQN_BeautyDialogDesignerListener
{
  public:
    // The log is held by reference and must outlive the probe. The probes of a test share one log,
    // which is what makes the order of calls across listeners visible.
    Probe(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    std::function<void()> during; // runs once, inside the next callback
    bool answer = false;
    std::string text;

    void qnbddReserved1(CQN_Sender* s, INT_PTR v) override { Hit("Reserved1", {Name(s), N(v)}); }
    void qnbddReserved2(CQN_Sender* s) override { Hit("Reserved2", {Name(s)}); }
    void qnbddDialogCharacteristicsInitialized(CQN_Sender* s, QN_DIALOG_CHARACTERISTICS* d,
                                               CQNIniFileReader* r) override
    {
        Hit("DialogCharacteristicsInitialized", {Name(s), Name(d), Name(r)});
    }
    void qnbddControlTemplatesLoaded(CQN_Sender* s, CQNIniFileReader* r, const TemplateEntryPtr& a,
                                     const TemplateEntryPtr& b) override
    {
        // The entries are named by the address of the references themselves, which is why the
        // parameters must stay references here; by value, both would log as "?".
        Hit("ControlTemplatesLoaded", {Name(s), Name(r), Name(&a), Name(&b)});
    }
    void qnbddDialogInitialized(CQN_Sender* s, QN_DIALOG_CHARACTERISTICS* d) override
    {
        Hit("DialogInitialized", {Name(s), Name(d)});
    }
    void qnbddInstantiateUnknownControl(CQN_Sender* s, std::string n, CRect p, bool c, void** o) override
    {
        Hit("InstantiateUnknownControl", {Name(s), n, R(p), N(c), Name(o)});
    }
    void qnbddInitializeUnknownControl(CQN_Sender* s, std::string n, std::string t, CRect p, bool c, HWND* w, UINT* i,
                                       const TemplateEntryPtr& e) override
    {
        Hit("InitializeUnknownControl", {Name(s), n, t, R(p), N(c), Name(w), Name(i), Name(&e)});
    }
    void qnbddUnknownControlDeleted(CQN_Sender* s, std::string n, CRect p, bool c) override
    {
        Hit("UnknownControlDeleted", {Name(s), n, R(p), N(c)});
    }
    bool qnbddMayAddControl(CQN_Sender* s, std::string t) override
    {
        Hit("MayAddControl", {Name(s), t});
        return answer;
    }
    void qnbddControlRecordAdded(CQN_Sender* s, QN_CONTROL_CHARACTERISTICS* c, CQNIniFileReader* r) override
    {
        Hit("ControlRecordAdded", {Name(s), Name(c), Name(r)});
    }
    void qnbddBeforeCreateDefaultButton(CQN_Sender* s, tagsQNBInitProperties* r, UINT* i, const std::string& n) override
    {
        Hit("BeforeCreateDefaultButton", {Name(s), Name(r), Name(i), n});
    }
    void qnbddBeforeCreateDefaultStatic(CQN_Sender* s, tagsQNSInitProperties* r, UINT* i, const std::string& n) override
    {
        Hit("BeforeCreateDefaultStatic", {Name(s), Name(r), Name(i), n});
    }
    void qnbddBeforeCreateDefaultEdit(CQN_Sender* s, tagsQNEInitProperties* r, UINT* i, const std::string& n) override
    {
        Hit("BeforeCreateDefaultEdit", {Name(s), Name(r), Name(i), n});
    }
    void qnbddBeforeCreateDefaultFader(CQN_Sender* s, tagsQNFInitProperties* r, UINT* i, const std::string& n) override
    {
        Hit("BeforeCreateDefaultFader", {Name(s), Name(r), Name(i), n});
    }
    void qnbddLoadFinished(CQN_Sender* s, CQNIniFileReader* r) override { Hit("LoadFinished", {Name(s), Name(r)}); }
    void qnbddSetText(CQN_Sender* s, CWnd* w) override { Hit("SetText", {Name(s), Name(w)}); }
    void qnbddActivate(CQN_Sender* s, CWnd* w, UINT st, CWnd* o, BOOL m) override
    {
        Hit("Activate", {Name(s), Name(w), N(st), Name(o), N(m)});
    }
    bool qnbddWindowProc(CQN_Sender* s, LRESULT* r, UINT m, WPARAM w, LPARAM l) override
    {
        Hit("WindowProc", {Name(s), Name(r), N(m), N(static_cast<long long>(w)), N(l)});
        // The result is written only together with a true answer, so a 77 in the caller's variable
        // shows that a listener which took the message put it there.
        if (answer)
            *r = 77;
        return answer;
    }
    std::string qnbddGetMenuItemToolTipText(CQN_Sender* s, HMENU m, UINT i, RECT* r) override
    {
        Hit("GetMenuItemToolTipText", {Name(s), Name(m), N(i), Name(r)});
        return text;
    }
    bool qnbddToolTipNotify(CQN_Sender* s, UINT i, NMHDR* h, LRESULT* r) override
    {
        Hit("ToolTipNotify", {Name(s), N(i), Name(h), Name(r)});
        return answer;
    }
    void qnbddWindowPosChanging(CQN_Sender* s, WINDOWPOS* p) override { Hit("WindowPosChanging", {Name(s), Name(p)}); }
    void qnbddMouseWheel(CQN_Sender* s, short d, CPoint* p) override { Hit("MouseWheel", {Name(s), N(d), Name(p)}); }

  private:
    // Integers, bool and BOOL all pass through long long: true and TRUE both log as "1", and a
    // negative short such as the wheel delta -120 keeps its sign.
    static std::string N(long long n) { return std::to_string(n); }
    // Every callback of the probe ends up here: the line is logged first, then the pending action
    // runs. That order puts the outer callback before whatever it raises, and the nesting can be
    // read from the log.
    void Hit(const char* op, std::initializer_list<std::string> args)
    {
        std::string line = m_name + "." + op + "(";
        // A comma is added unless the line still ends with the opening parenthesis. For probe "a"
        // the text grows from "a.Reserved1(" to "a.Reserved1(sender" and then to
        // "a.Reserved1(sender,5", before the closing parenthesis is added.
        for (const std::string& a : args)
            line += (line.back() == '(' ? "" : ",") + a;
        m_log.push_back(line + ")");
        // The action is taken out of the member before it runs. When it raises another event that
        // reaches this same probe, the nested callback finds the member empty and does not start
        // the action again, which would otherwise recurse.
        if (auto now = std::exchange(during, nullptr))
            now();
    }

    Log& m_log;
    std::string m_name;
};

// A listener of another interface on the same accumulator.
class Stranger : public CQN_UniButtonListener
{
};

// The rule of a row decides three things in the tests: the neutral answer, what the three probes
// answer, and how many of them must be called.
enum class Rule
{
    None,          // no result; every listener is called
    And,           // true until a listener answers false, which ends the walk
    FirstTrue,     // true at the first listener answering true, which ends the walk
    Or,            // true when any listener answered true; every listener is called
    FirstNonEmpty, // the first non-empty text, which ends the walk
};

// One notifier under test. The arguments inside fire and the text in call describe the same
// notification, so a change to one needs the matching change in the other.
struct Row
{
    const char* name;
    long bit;
    Rule rule;
    std::function<std::string(Accu&)> fire; // the notifier's answer as text ("" for none)
    const char* call;                       // what a probe logs after its name
};

std::string B(bool b)
{
    return b ? "true" : "false";
}

// What the last notifier answered about its caller going on.
bool g_goesOn = false;

// Keeps the go-on answer aside and returns an empty string. A row without a result can return this
// directly and so matches Neutral for Rule::None; a row with a result calls it for the side effect
// and returns its own text.
std::string Goes(bool goesOn)
{
    g_goesOn = goesOn;
    return std::string();
}

// The table is built on the first call and the same vector is returned afterwards. The busy check
// relies on that when it compares the address of a row with the front of the table.
const std::vector<Row>& Rows()
{
    // The lambdas below capture this by value, because the static table outlives this local; a
    // captured reference would dangle after the first call.
    const CRect place(1, 2, 3, 4);
    static const std::vector<Row> rows = {
        {"Reserved1", Accu::MaskReserved1, Rule::None, [](Accu& a) { return Goes(a.NotifyReserved1(&g_sender, 5)); },
         "Reserved1(sender,5)"},
        {"Reserved2", Accu::MaskReserved2, Rule::None, [](Accu& a) { return Goes(a.NotifyReserved2(&g_sender)); },
         "Reserved2(sender)"},
        {"DialogCharacteristicsInitialized", Accu::MaskDialogCharacteristicsInitialized, Rule::None,
         [](Accu& a) { return Goes(a.NotifyDialogCharacteristicsInitialized(&g_sender, g_dialog, g_reader)); },
         "DialogCharacteristicsInitialized(sender,dialog,reader)"},
        {"ControlTemplatesLoaded", Accu::MaskControlTemplatesLoaded, Rule::None,
         [](Accu& a) { return Goes(a.NotifyControlTemplatesLoaded(&g_sender, g_reader, g_noEntry, g_noEntry)); },
         "ControlTemplatesLoaded(sender,reader,entry,entry)"},
        {"DialogInitialized", Accu::MaskDialogInitialized, Rule::None,
         [](Accu& a) { return Goes(a.NotifyDialogInitialized(&g_sender, g_dialog)); },
         "DialogInitialized(sender,dialog)"},
        {"InstantiateUnknownControl", Accu::MaskInstantiateUnknownControl, Rule::None,
         [place](Accu& a) {
             return Goes(a.NotifyInstantiateUnknownControl(&g_sender, "knob1", place, true, &g_object));
         },
         "InstantiateUnknownControl(sender,knob1,1:2:3:4,1,object)"},
        {"InitializeUnknownControl", Accu::MaskInitializeUnknownControl, Rule::None,
         [place](Accu& a) {
             return Goes(a.NotifyInitializeUnknownControl(&g_sender, "knob1", "big", place, false, &g_window, &g_id,
                                                          g_noEntry));
         },
         "InitializeUnknownControl(sender,knob1,big,1:2:3:4,0,window,id,entry)"},
        {"UnknownControlDeleted", Accu::MaskUnknownControlDeleted, Rule::None,
         [place](Accu& a) { return Goes(a.NotifyUnknownControlDeleted(&g_sender, "knob1", place, true)); },
         "UnknownControlDeleted(sender,knob1,1:2:3:4,1)"},
        {"MayAddControl", Accu::MaskMayAddControl, Rule::And,
         [](Accu& a) {
             // Starts as the opposite of the neutral answer, so without listeners the expected
             // "true" can come only from the notifier writing the variable.
             bool allowed = false;
             Goes(a.NotifyMayAddControl(&g_sender, "CQN_Fader", allowed));
             return B(allowed);
         },
         "MayAddControl(sender,CQN_Fader)"},
        {"ControlRecordAdded", Accu::MaskControlRecordAdded, Rule::None,
         [](Accu& a) { return Goes(a.NotifyControlRecordAdded(&g_sender, g_control, g_reader)); },
         "ControlRecordAdded(sender,control,reader)"},
        {"BeforeCreateDefaultButton", Accu::MaskBeforeCreateDefaultButton, Rule::None,
         [](Accu& a) { return Goes(a.NotifyBeforeCreateDefaultButton(&g_sender, g_button, &g_id, "ok")); },
         "BeforeCreateDefaultButton(sender,button,id,ok)"},
        {"BeforeCreateDefaultStatic", Accu::MaskBeforeCreateDefaultStatic, Rule::None,
         [](Accu& a) { return Goes(a.NotifyBeforeCreateDefaultStatic(&g_sender, g_static, &g_id, "title")); },
         "BeforeCreateDefaultStatic(sender,static,id,title)"},
        {"BeforeCreateDefaultEdit", Accu::MaskBeforeCreateDefaultEdit, Rule::None,
         [](Accu& a) { return Goes(a.NotifyBeforeCreateDefaultEdit(&g_sender, g_edit, &g_id, "gain")); },
         "BeforeCreateDefaultEdit(sender,edit,id,gain)"},
        {"BeforeCreateDefaultFader", Accu::MaskBeforeCreateDefaultFader, Rule::None,
         [](Accu& a) { return Goes(a.NotifyBeforeCreateDefaultFader(&g_sender, g_fader, &g_id, "pan")); },
         "BeforeCreateDefaultFader(sender,fader,id,pan)"},
        {"LoadFinished", Accu::MaskLoadFinished, Rule::None,
         [](Accu& a) { return Goes(a.NotifyLoadFinished(&g_sender, g_reader)); }, "LoadFinished(sender,reader)"},
        {"SetText", Accu::MaskSetText, Rule::None, [](Accu& a) { return Goes(a.NotifySetText(&g_sender, g_wnd)); },
         "SetText(sender,wnd)"},
        {"Activate", Accu::MaskActivate, Rule::None,
         [](Accu& a) { return Goes(a.NotifyActivate(&g_sender, g_wnd, WA_CLICKACTIVE, g_other, TRUE)); },
         "Activate(sender,wnd,2,other,1)"},
        {"WindowProc", Accu::MaskWindowProc, Rule::FirstTrue,
         [](Accu& a) {
             bool taken = false;
             // WM_CLOSE has the value 16, hence the "16" in the call text, followed by 3 and 4 for
             // the two message parameters.
             Goes(a.NotifyWindowProc(&g_sender, &g_result, WM_CLOSE, 3, 4, taken));
             return B(taken);
         },
         "WindowProc(sender,result,16,3,4)"},
        {"GetMenuItemToolTipText", Accu::MaskGetMenuItemToolTipText, Rule::FirstNonEmpty,
         [](Accu& a) {
             std::string text;
             Goes(a.NotifyGetMenuItemToolTipText(&g_sender, g_menu, 9, &g_itemRect, text));
             return text;
         },
         "GetMenuItemToolTipText(sender,menu,9,rect)"},
        {"ToolTipNotify", Accu::MaskToolTipNotify, Rule::Or,
         [](Accu& a) {
             bool handled = false;
             Goes(a.NotifyToolTipNotify(&g_sender, 12, &g_header, &g_result, handled));
             return B(handled);
         },
         "ToolTipNotify(sender,12,header,result)"},
        {"WindowPosChanging", Accu::MaskWindowPosChanging, Rule::None,
         [](Accu& a) { return Goes(a.NotifyWindowPosChanging(&g_sender, &g_pos)); }, "WindowPosChanging(sender,pos)"},
        {"MouseWheel", Accu::MaskMouseWheel, Rule::None,
         [](Accu& a) { return Goes(a.NotifyMouseWheel(&g_sender, -120, &g_cursor)); },
         "MouseWheel(sender,-120,cursor)"},
    };
    return rows;
}

// The answer with nobody to ask, and what a listener answers to leave it unchanged.
std::string Neutral(Rule rule)
{
    switch (rule)
    {
    case Rule::And:
        return "true";
    case Rule::FirstTrue:
    case Rule::Or:
        return "false";
    // Covers None, whose rows return the empty string from Goes, and FirstNonEmpty, where no text
    // was offered.
    default:
        return "";
    }
}

// Sets both kinds of answer, whichever the row uses, so that this probe does not end the walk:
// true under And, false under the other rules, and an empty text.
void AnswerNeutrally(Probe& p, Rule rule)
{
    p.answer = rule == Rule::And;
    p.text.clear();
}

// Builds the log that the named probes leave when called in this order: {"a", "b"} with
// "Reserved2(sender)" gives "a.Reserved2(sender)" and "b.Reserved2(sender)".
Log Expect(std::initializer_list<const char*> probes, const char* call)
{
    Log log;
    for (const char* p : probes)
        log.push_back(std::string(p) + "." + call);
    return log;
}
} // namespace

// Each block of the loop makes its own accumulator, so masks and busy state do not carry over from
// one check to the next. The log is shared by the blocks of a row and must be cleared before a
// notification whose calls are compared.
TEST(DesignerListener, EveryNotifierFollowsItsMaskResultAndBusyRules)
{
    std::vector<long> bits;
    for (const Row& row : Rows())
    {
        SCOPED_TRACE(row.name);
        bits.push_back(row.bit);
        Log log;

        // Nobody registered, and a listener that overrides nothing: the neutral answer, and the caller
        // goes on.
        {
            Accu accu;
            // Reset before each call, so that a true left by an earlier notification cannot
            // satisfy the check below.
            g_goesOn = false;
            EXPECT_EQ(row.fire(accu), Neutral(row.rule));
            EXPECT_TRUE(g_goesOn);
            // The plain base class answers with its own defaults. Under And this requires a
            // default of true, or a listener that does not care about the question would forbid
            // the control.
            CQN_BeautyDialogDesignerListener plain;
            accu.registerListener(&plain, 0);
            g_goesOn = false;
            EXPECT_EQ(row.fire(accu), Neutral(row.rule));
            EXPECT_TRUE(g_goesOn);
        }

        // The event's bit or 0 selects a listener; other bits, or another interface, do not.
        {
            Accu accu;
            Probe a(log, "a"), b(log, "b"), c(log, "c");
            for (Probe* p : {&a, &b, &c})
                AnswerNeutrally(*p, row.rule);
            Stranger stranger;
            // 0x3FFFFF has the low 22 bits set, one for each notifier. Taking out the row's bit
            // leaves a listener of everything else: a bit of 0x4 would give 0x3FFFFB. Being
            // registered first, c would head the log if the mask were ignored.
            accu.registerListener(&c, 0x3FFFFF & ~row.bit);
            accu.registerListener(&a, row.bit);
            // Mask 0 asks for every event, so only the missing interface can keep this listener
            // out of the walk.
            accu.registerListener(&stranger, 0);
            accu.registerListener(&b, 0);
            log.clear();
            EXPECT_EQ(row.fire(accu), Neutral(row.rule));
            EXPECT_EQ(log, Expect({"a", "b"}, row.call));
        }

        // The combined result of three listeners.
        {
            Accu accu;
            Probe p1(log, "p1"), p2(log, "p2"), p3(log, "p3");
            for (Probe* p : {&p1, &p2, &p3})
                accu.registerListener(p, 0);
            // And: yes, no, yes. FirstTrue and Or: no, yes, no. Texts: empty, Open, Save.
            p1.answer = p3.answer = row.rule == Rule::And;
            p2.answer = row.rule != Rule::And;
            // The texts are set for every row but matter under FirstNonEmpty alone. p1 keeps its
            // empty text, which must be passed over, and p3's "Save" must not replace the "Open"
            // found before it.
            p2.text = "Open";
            p3.text = "Save";
            log.clear();
            const std::string result = row.fire(accu);
            switch (row.rule)
            {
            case Rule::None:
                EXPECT_EQ(log, Expect({"p1", "p2", "p3"}, row.call));
                break;
            // p2's refusal settles the answer, so p3 is not asked and its yes cannot turn the
            // result back to true.
            case Rule::And:
                EXPECT_EQ(result, "false");
                EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
                break;
            case Rule::FirstTrue:
                EXPECT_EQ(result, "true");
                EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
                break;
            // The answers and the result are the same as under FirstTrue. Only the log tells the
            // two rules apart: here p3 is still called after p2 answered true.
            case Rule::Or:
                EXPECT_EQ(result, "true");
                EXPECT_EQ(log, Expect({"p1", "p2", "p3"}, row.call));
                break;
            case Rule::FirstNonEmpty:
                EXPECT_EQ(result, "Open");
                EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
                break;
            }
        }

        // Busy: the same event raised inside a callback reaches nobody and answers neutrally; another
        // event of the accumulator still runs.
        {
            Accu accu;
            Probe p1(log, "p1"), p2(log, "p2");
            for (Probe* p : {&p1, &p2})
            {
                // Neutral answers keep the walk going past p1, so that p2's call shows the outer
                // walk continuing after the nested notification.
                AnswerNeutrally(*p, row.rule);
                accu.registerListener(p, 0);
            }
            // No rule has "unset" as its neutral answer, so the comparison below also fails if the
            // nested call never ran.
            std::string inner = "unset";
            p1.during = [&] { inner = row.fire(accu); };
            log.clear();
            row.fire(accu);
            EXPECT_EQ(inner, Neutral(row.rule));
            EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));

            // Picks a row other than the current one: the first row, or the second when the
            // current one is the first. Both have Rule::None, so the probes' answers cannot
            // shorten the nested walk.
            const Row& other = Rows()[&row == &Rows().front() ? 1 : 0];
            p1.during = [&] { other.fire(accu); };
            log.clear();
            row.fire(accu);
            // The nested walk runs to its end between the outer calls to p1 and p2. For MouseWheel
            // the order is p1's MouseWheel, p1's Reserved1, p2's Reserved1, p2's MouseWheel.
            EXPECT_EQ(log, (Log{std::string("p1.") + row.call, std::string("p1.") + other.call,
                                std::string("p2.") + other.call, std::string("p2.") + row.call}));

            // The pending action is used up by now, so this is a plain notification. It reaches
            // both probes only if the busy bit was cleared when the earlier walks ended.
            log.clear();
            row.fire(accu);
            EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
        }
    }
    // Every notification has a bit of its own.
    std::sort(bits.begin(), bits.end());
    // adjacent_find compares neighbours only, so the sort above is needed to bring equal bits
    // together.
    EXPECT_EQ(std::adjacent_find(bits.begin(), bits.end()), bits.end());
    // Tied to the number of rows. A further notifier needs its own row, a new count here, and a
    // wider 0x3FFFFF in the mask check.
    EXPECT_EQ(bits.size(), 22u);
}

TEST(DesignerListener, WindowProcResultComesFromTheListenerThatTookTheMessage)
{
    Log log;
    Accu accu;
    // The first probe keeps its default answer of false and leaves the result alone; the walk then
    // has to go on to the second.
    Probe refuses(log, "refuses"), takes(log, "takes");
    takes.answer = true;
    accu.registerListener(&refuses, 0);
    accu.registerListener(&takes, Accu::MaskWindowProc);
    LRESULT result = 0;
    bool taken = false;
    // The return value and the last argument are separate answers: the first says whether the
    // caller may go on, the second whether a listener took the message. Both are true here, so a
    // taken message does not by itself stop the caller.
    EXPECT_TRUE(accu.NotifyWindowProc(&g_sender, &result, WM_CLOSE, 0, 0, taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(result, 77);

    // A listener registered for the title hears the title and nothing else.
    Accu titles;
    Probe title(log, "title");
    titles.registerListener(&title, Accu::MaskSetText);
    log.clear();
    // Raises all the notifiers on one accumulator whose single listener chose one bit, so a mask
    // that overlapped another event would add a second line to the log.
    for (const Row& row : Rows())
        row.fire(titles);
    EXPECT_EQ(log, (Log{"title.SetText(sender,wnd)"}));
}
