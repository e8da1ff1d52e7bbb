/*
 * Makes damaged variants of seed inputs from a random stream and keeps the input on which a reader
 * crashes, aborts or does not end. Mutate applies a few steps to a copy of a base input, each
 * drawn from the kinds that its set enables, and cuts the result to the size limit. Begin and End
 * bracket a reader's run and share the input's address, size and hash with a watchdog thread. The
 * crash handlers hand over to that thread through an event, and it also watches the clock. Begin
 * copies no input bytes, so the string must stay alive and unchanged until nothing more is to be
 * saved.
 */
#include <windows.h>

#include "FuzzEngine.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

namespace qnfuzz
{
// The SplitMix64 generator: the state advances by an odd constant and a mixed copy of it is
// returned. Equal states give equal sequences, which makes a run repeatable, and a state of zero
// works like any other. The unsigned arithmetic wraps by design.
uint64_t Random::Next()
{
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace
{
// Byte values that change how a parser reads: ends, separators, brackets, signs and extremes.
const unsigned char kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '\r', '\n', ' ', '\t', '=', '[', ']', '<',  '>',
                                '$',  '#',  ';',  '.',  ':',  '"',  '&',  '/', '\\', '-', '0', '9', 0xFE, 0xEF};
// 32-bit values of sizes and counts at and around the edges.
const uint32_t kWords[] = {0,          1,          2,          3,          4,          7,          8,
                           12,         15,         16,         24,         32,         40,         54,
                           58,         255,        256,        257,        1023,       0x7FFF,     0x8000,
                           0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x40000000,
                           0x1FFFFFFF, 0x00FFFFFF, 0x3FFFFFFF, 0xFFFF0000, 65500,      100000};
// Lines a settings parser has to classify.
const char* const kLines[] = {"[",   "]",         "[]",          "[ ]",        "[a]b]",          "[S]", "[s]",
                              "=",   "=x",        "k=",          "k = v ",     "k==v",           "#",   ";",
                              "$",   "$include",  "$include <>", "$include <", "key=\"quoted\"", "\"",  "k=1",
                              "K=2", "[general]", "x=\xFF\xFE",  "\t[ S ]\t",  "a\x07=\x0B"};
// Names an include directive may give.
const char* const kIncludeNames[] = {"d000.ini",
                                     "d120.ini",
                                     "common.ini",
                                     "ping.ini",
                                     "top.ini",
                                     "TOP.INI",
                                     ".\\top.ini",
                                     "missing.ini",
                                     "blank.ini",
                                     "empty.ini",
                                     "loose.ini",
                                     "CON",
                                     "nul.ini",
                                     "COM1",
                                     "\\\\server\\x.ini",
                                     "//srv/x",
                                     "\\??\\c:\\x",
                                     "http://x/y",
                                     "c:\\no\\x.ini",
                                     "..\\fuzz\\x.ini",
                                     "sub\\..\\common.ini",
                                     "*",
                                     "?",
                                     ""};
// Markup a caption may hold.
const char* const kMarkupPieces[] = {"<",
                                     ">",
                                     "</",
                                     "/>",
                                     "&",
                                     "&amp;",
                                     "&lt;",
                                     "&#x0;",
                                     "&#65;",
                                     "&#xFFFFFFFF;",
                                     "<bold>",
                                     "</bold>",
                                     "<italic>x</italic>",
                                     "<linebreak/>",
                                     "<linebreak>",
                                     "<hyperlink NavigateURL=\"u\" Content=\"c\">h</hyperlink>",
                                     "<textblock>",
                                     "</textblock>",
                                     " fontsize=\"99999999\"",
                                     " fontsize=\"-5\"",
                                     " fontsize=\"0\"",
                                     " foreground=\"#GGGGGG\"",
                                     " foreground=\"#\"",
                                     " fontfamily=\"\"",
                                     " fontweight=\"-1\"",
                                     " textalignment=\"|||\"",
                                     "<![CDATA[x]]>",
                                     "<!-- c -->",
                                     "<?xml version=\"1.0\"?>",
                                     "<!DOCTYPE a [<!ENTITY e \"ee\">]>",
                                     "&e;",
                                     "\"",
                                     "'"};

// Picks a place to change. For empty data it answers 0, which is a valid place to insert but not
// to read or write, so steps that index the data must check its size themselves.
size_t Offset(const std::string& data, Random& random, bool headerBias)
{
    if (data.empty())
        return 0;
    // Headers and the first lines decide most of a reader's way.
    if (headerBias && random.OneIn(2))
        return random.Below(std::min<size_t>(data.size(), 64));
    return random.Below(data.size());
}

std::string RandomBytes(Random& random, size_t n)
{
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(random.Next());
    return out;
}

// A line boundary at or after a random place.
size_t LineStart(const std::string& data, Random& random)
{
    // In "a\nb" the places 0 and 1 give 2, the start of the second line, while 2 and 3 give the
    // end. A line inserted at the end therefore joins a last line that has no break.
    size_t at = random.Below(data.size() + 1);
    size_t end = data.find('\n', at);
    return end == std::string::npos ? data.size() : end + 1;
}

std::string HugeNumber(Random& random)
{
    // Kept as text because the spelling matters as much as the value: twenty nines exceed 64 bits,
    // and the hexadecimal, leading-zero, exponent and minus-zero forms show how a reader converts.
    static const char* const numbers[] = {"99999999999999999999", "-2147483648",  "2147483648",    "4294967296", "-1",
                                          "0x7FFFFFFF",           "0xFFFFFFFFFF", "0777777777777", "1e308",      "-0"};
    return numbers[random.Below(sizeof(numbers) / sizeof(numbers[0]))];
}
} // namespace

std::string Mutator::Mutate(const std::string& base, Random& random) const
{
    std::string data = base;
    // One to four steps, each working on the result of the one before, so a step has to cope with
    // data an earlier one emptied.
    size_t steps = 1 + random.Below(4);
    for (size_t i = 0; i < steps; ++i)
        Step(data, random);
    // Single steps limit what they add, not the total, so the data can grow past the limit in
    // between. The cut here is what guarantees the size of the result.
    if (data.size() > m_maxSize)
        data.resize(m_maxSize);
    return data;
}

void Mutator::Step(std::string& data, Random& random) const
{
    // The binary step is a candidate whatever the set holds, so the list is not empty when one is
    // drawn. A new kind needs its flag, its method and a line here.
    std::vector<void (Mutator::*)(std::string&, Random&) const> kinds = {&Mutator::BinaryStep};
    if (m_set & kText)
        kinds.push_back(&Mutator::TextStep);
    if (m_set & kIncludes)
        kinds.push_back(&Mutator::IncludeStep);
    if (m_set & kUtf16)
        kinds.push_back(&Mutator::Utf16Step);
    if (m_set & kMarkup)
        kinds.push_back(&Mutator::MarkupStep);
    if (m_set & kPlacements)
        kinds.push_back(&Mutator::PlacementStep);
    (this->*kinds[random.Below(kinds.size())])(data, random);
}

void Mutator::BinaryStep(std::string& data, Random& random) const
{
    const bool headers = (m_set & kHeaders) != 0;
    switch (random.Below(10))
    {
    case 0: // bit flip
        if (!data.empty())
        {
            size_t at = Offset(data, random, headers);
            data[at] = static_cast<char>(data[at] ^ (1 << random.Below(8)));
        }
        break;
    case 1: // an interesting byte
        if (!data.empty())
            data[Offset(data, random, headers)] = static_cast<char>(kBytes[random.Below(sizeof(kBytes))]);
        break;
    case 2: // an interesting 16- or 32-bit value, little- or big-endian
    {
        // Four bytes are the widest value written; with fewer, the subtraction that fits the place
        // below could wrap around.
        if (data.size() < 4)
            break;
        uint32_t value = kWords[random.Below(sizeof(kWords) / sizeof(kWords[0]))];
        // Moves the value by -4 to +4 to reach the neighbours of an edge. The sum wraps: 0 with a
        // draw of 0 becomes 0xFFFFFFFC.
        if (random.OneIn(4))
            value += static_cast<uint32_t>(random.Below(9)) - 4;
        size_t width = random.OneIn(2) ? 2 : 4;
        size_t at = Offset(data, random, true);
        // Moves the place back until the whole value fits: with 10 bytes and a width of 4, place 9
        // becomes 6.
        at = std::min(at, data.size() - width);
        bool big = random.OneIn(3);
        // A width of 2 writes the low 16 bits alone, so 0x10000 becomes two zero bytes. For the
        // value 0x0102, big-endian order writes 01 02 and little-endian 02 01.
        for (size_t i = 0; i < width; ++i)
            data[at + i] = static_cast<char>(value >> (8 * (big ? width - 1 - i : i)));
        break;
    }
    case 3: // truncation
        data.resize(random.Below(data.size() + 1));
        break;
    case 4: // splice: this input's start, another's end
    {
        // The pool must hold at least one input, or there is nothing to index. Both cuts may fall
        // on an end, so the result can be all of either input, or empty.
        const std::string& other = m_pool[random.Below(m_pool.size())];
        size_t keep = random.Below(data.size() + 1);
        size_t from = random.Below(other.size() + 1);
        data = data.substr(0, keep) + other.substr(from);
        break;
    }
    case 5: // a repeated piece
    {
        if (data.empty())
            break;
        size_t at = random.Below(data.size());
        // The place lies inside the data, so at least one byte remains and the length is 1 to 64
        // without running past the end.
        size_t length = 1 + random.Below(std::min<size_t>(64, data.size() - at));
        std::string piece = data.substr(at, length);
        size_t times = 2 + random.Below(random.OneIn(8) ? 4096 : 64);
        std::string repeated;
        // The count alone does not bound the memory: 4097 rounds of a 64-byte piece make 262,208
        // bytes. The size test ends the loop at most one piece past the limit.
        for (size_t i = 0; i < times && repeated.size() < m_maxSize; ++i)
            repeated += piece;
        data.insert(at, repeated);
        break;
    }
    case 6: // a huge field
    {
        // A power of two from 1024 to 32,768, or in the rarer draw up to 1,048,576, before it is
        // cut to the size limit.
        size_t length = size_t(1) << (10 + random.Below(random.OneIn(4) ? 11 : 6));
        char fill = static_cast<char>(kBytes[random.Below(sizeof(kBytes))]);
        if (random.OneIn(2))
            fill = 'A';
        data.insert(Offset(data, random, false), std::string(std::min(length, m_maxSize), fill));
        break;
    }
    case 7: // a deleted piece
    {
        if (data.empty())
            break;
        size_t at = random.Below(data.size());
        data.erase(at, 1 + random.Below(std::min<size_t>(256, data.size() - at)));
        break;
    }
    case 8: // random bytes
        data.insert(Offset(data, random, headers), RandomBytes(random, 1 + random.Below(16)));
        break;
    default: // a byte changed by a small amount
        if (!data.empty())
        {
            size_t at = Offset(data, random, headers);
            // Adds -16 to +16 and keeps the low byte, so values wrap at the ends; a draw of 16
            // leaves the byte as it was.
            data[at] = static_cast<char>(data[at] + static_cast<int>(random.Below(33)) - 16);
        }
        break;
    }
}

void Mutator::TextStep(std::string& data, Random& random) const
{
    switch (random.Below(6))
    {
    case 0: // a long line: a key with a huge value, a huge section name or a huge comment
    {
        // A power of two from 256 to 32,768, or in the rarer draw up to 1,048,576.
        size_t length = size_t(1) << (8 + random.Below(random.OneIn(4) ? 13 : 8));
        length = std::min(length, m_maxSize);
        std::string line;
        switch (random.Below(3))
        {
        case 0:
            line = "key=" + std::string(length, 'v');
            break;
        case 1:
            line = "[" + std::string(length, 's') + "]";
            break;
        default:
            line = ";" + std::string(length, 'c');
            break;
        }
        data.insert(LineStart(data, random), line + (random.OneIn(2) ? "\r\n" : "\n"));
        break;
    }
    case 1: // a line a parser has to classify
        // With a lone carriage return as its end, a reader that breaks lines at the line feed sees
        // this line and the next as one.
        data.insert(LineStart(data, random), std::string(kLines[random.Below(sizeof(kLines) / sizeof(kLines[0]))]) +
                                                 (random.OneIn(3) ? "\r" : "\r\n"));
        break;
    case 2: // a number replaced by a huge or odd one
    {
        // Searches from a random place and then, if no digit follows, from the start. The place
        // may fall inside a number: in "k=1234" a search from the 3 replaces "34" and leaves "12"
        // before the new text. A minus sign before the number stays, so "-5" can become "--1".
        size_t at = data.find_first_of("0123456789", random.Below(data.size() + 1));
        if (at == std::string::npos)
            at = data.find_first_of("0123456789");
        if (at == std::string::npos)
            break;
        size_t end = data.find_first_not_of("0123456789", at);
        data.replace(at, (end == std::string::npos ? data.size() : end) - at, HugeNumber(random));
        break;
    }
    case 3: // a line repeated many times (repeated keys, repeated sections)
    {
        size_t start = random.Below(data.size() + 1);
        // Goes back to the line's start. A place on a line feed counts as the start of the next
        // line, and one after the last line feed gives an empty line, which ends the step.
        start = data.rfind('\n', start);
        start = start == std::string::npos ? 0 : start + 1;
        size_t end = data.find('\n', start);
        std::string line = data.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        if (line.empty())
            break;
        size_t times = 2 + random.Below(random.OneIn(8) ? 2000 : 20);
        std::string repeated;
        // The copies go before the original line. A last line without a break repeats on one line:
        // "k=1" becomes "k=1k=1k=1" with two copies.
        for (size_t i = 0; i < times && repeated.size() < m_maxSize; ++i)
            repeated += line;
        data.insert(start, repeated);
        break;
    }
    case 4: // line breaks of the other kinds
    {
        const char* breaks[] = {"\r", "\n", "\r\n", "\n\r", ""};
        size_t at = data.find_first_of("\r\n", random.Below(data.size() + 1));
        if (at == std::string::npos)
            break;
        // Treats a carriage return and line feed as one break. If the search began on the line
        // feed of a pair, that byte alone is replaced and the carriage return stays. The empty
        // replacement joins two lines.
        size_t end = at + 1 < data.size() && data[at] == '\r' && data[at + 1] == '\n' ? at + 2 : at + 1;
        data.replace(at, end - at, breaks[random.Below(5)]);
        break;
    }
    default: // blanks and control characters around a piece
    {
        const char* blanks[] = {" ", "\t", "\b", "\f", "\v", "\a", "\x01", "\xA0"};
        data.insert(random.Below(data.size() + 1), blanks[random.Below(8)]);
        break;
    }
    }
}

void Mutator::IncludeStep(std::string& data, Random& random) const
{
    std::string name = kIncludeNames[random.Below(sizeof(kIncludeNames) / sizeof(kIncludeNames[0]))];
    // With the extension these names have 204 to 603 characters, on both sides of the 260 of
    // MAX_PATH.
    if (random.OneIn(8))
        name = std::string(200 + random.Below(400), 'n') + ".ini"; // beyond the longest path
    const char* forms[] = {"$include <", "$include<", "$  include\t<", "$include  < ", "$Include <", "$include "};
    // The last form has no opening bracket and the closing one is sometimes left out, so the
    // directive can lack either or both.
    std::string line = forms[random.Below(6)] + name + (random.OneIn(8) ? "" : ">");
    if (random.OneIn(4))
        line += " trailing";
    data.insert(LineStart(data, random), line + "\r\n");
}

void Mutator::Utf16Step(std::string& data, Random& random) const
{
    // The text (taken as Latin-1) in UTF-16 with a byte-order mark, then flawed.
    bool big = random.OneIn(2);
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    // Writes one 16-bit unit in the byte order that the mark announced: 0x20AC becomes 20 AC in
    // big-endian order and AC 20 in little-endian.
    auto put = [&](uint16_t unit) {
        out.push_back(static_cast<char>(big ? unit >> 8 : unit & 0xFF));
        out.push_back(static_cast<char>(big ? unit & 0xFF : unit >> 8));
    };
    // A place equal to the size is not reached by the loop, and then no odd unit goes in. A
    // surrogate put in stays without a partner, since its neighbours are at most 0xFF.
    size_t odd = random.Below(data.size() + 1);
    for (size_t i = 0; i < data.size(); ++i)
    {
        if (i == odd)
        {
            const uint16_t units[] = {0xD800, 0xDC00, 0xDBFF, 0x0000, 0xFEFF, 0xFFFE, 0xFFFF, 0x00A0, 0x20AC};
            put(units[random.Below(sizeof(units) / sizeof(units[0]))]);
        }
        // The cast keeps bytes from 0x80 up positive where char is signed: 0xFF becomes the unit
        // 0x00FF, not 0xFFFF.
        put(static_cast<unsigned char>(data[i]));
    }
    if (random.OneIn(2))
        out.pop_back(); // an odd number of bytes
    if (random.OneIn(16))
        out.resize(2); // the byte-order mark alone
    // The step does not look for an earlier conversion: run twice on one input, it encodes the
    // first mark as text and doubles the size again.
    data = out;
}

void Mutator::MarkupStep(std::string& data, Random& random) const
{
    switch (random.Below(3))
    {
    case 0:
        data.insert(random.Below(data.size() + 1),
                    kMarkupPieces[random.Below(sizeof(kMarkupPieces) / sizeof(kMarkupPieces[0]))]);
        break;
    case 1: // deep nesting
    {
        size_t depth = 1 + random.Below(random.OneIn(4) ? 20000 : 200);
        const char* names[] = {"bold", "italic", "textblock", "hyperlink"};
        std::string name = names[random.Below(4)];
        std::string open, close;
        // Stopping at half the limit leaves room for most of the closing tags. They are one
        // character longer each, so Mutate's cut can still take the last of them.
        for (size_t i = 0; i < depth && open.size() < m_maxSize / 2; ++i)
        {
            open += "<" + name + ">";
            close += "</" + name + ">";
        }
        // One name serves all levels, so the closing tags match in any order. Without them every
        // level stays open at the end of the input.
        data = open + data + (random.OneIn(8) ? "" : close);
        break;
    }
    default: // many elements side by side
    {
        size_t count = 1 + random.Below(random.OneIn(4) ? 5000 : 100);
        std::string piece = random.OneIn(2) ? "<linebreak/>" : "<bold>w</bold> ";
        std::string many;
        for (size_t i = 0; i < count && many.size() < m_maxSize; ++i)
            many += piece;
        data.insert(random.Below(data.size() + 1), many);
        break;
    }
    }
}

// Collects the values of matching keys first and changes the data once afterwards, so the
// collected offsets are still valid when one is used. Data without such a key gets a new line of
// four extremes instead.
void Mutator::PlacementStep(std::string& data, Random& random) const
{
    // The keys of dialog and template files that give a rectangle, a point or a size.
    static const char* const keys[] = {"position", "placement", "rect", "size", "area", "margin"};
    static const char* const extremes[] = {"-1", "-32768", "-2147483647", "0", "32767", "2147483647"};
    auto extreme = [&random] { return std::string(extremes[random.Below(sizeof(extremes) / sizeof(extremes[0]))]); };
    std::vector<std::pair<size_t, size_t>> values; // where each such key's value starts and ends
    for (size_t start = 0; start < data.size();)
    {
        size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        // The search may run on into later lines; the comparison with the line's end rejects an
        // equals sign that belongs to one of them.
        const size_t eq = data.find('=', start);
        if (eq != std::string::npos && eq < end)
        {
            std::string key = data.substr(start, eq - start);
            // std::tolower is undefined for negative values other than EOF, hence the cast to
            // unsigned char before the call.
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const char* name : keys)
            {
                // A part of the key is enough, so "fontsize" matches "size". The break below keeps
                // a key that contains two of the names from being listed twice.
                if (key.find(name) != std::string::npos)
                {
                    values.emplace_back(eq + 1, end);
                    break;
                }
            }
        }
        start = end + 1;
    }
    if (values.empty())
    {
        data.insert(LineStart(data, random),
                    "position = " + extreme() + ", " + extreme() + ", " + extreme() + ", " + extreme() + "\r\n");
        return;
    }
    const auto [from, to] = values[random.Below(values.size())];
    // One number of the value, or every one of them.
    const bool every = random.OneIn(2);
    std::string value = data.substr(from, to - from), out;
    std::vector<size_t> numbers;
    // Notes where each run of digits starts: "10, 20" gives 0 and 4. Signs are left to the copying
    // loop.
    for (size_t i = 0; i < value.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(value[i])) &&
            (i == 0 || !std::isdigit(static_cast<unsigned char>(value[i - 1]))))
            numbers.push_back(i);
    if (numbers.empty())
    {
        // Replaces all up to the line feed, including a carriage return before it, so the line
        // then ends in a line feed alone.
        data.replace(from, to - from, " " + extreme() + ", " + extreme() + ", " + extreme() + ", " + extreme());
        return;
    }
    const size_t chosen = numbers[random.Below(numbers.size())];
    for (size_t i = 0; i < value.size();)
    {
        const bool starts = std::find(numbers.begin(), numbers.end(), i) != numbers.end();
        if (starts && (every || i == chosen))
        {
            // A sign before the number goes with it.
            if (!out.empty() && out.back() == '-')
                out.pop_back();
            // The extreme brings its own sign: "-10" with the extreme "-1" becomes "-1", not
            // "--1". The old digits are then skipped, and the continue resumes at the first
            // character after them.
            out += extreme();
            while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])))
                ++i;
            continue;
        }
        out.push_back(value[i++]);
    }
    data.replace(from, to - from, out);
}

// The 64-bit FNV-1a hash. It names the saved files, so a change here would give known inputs new
// names. The loop takes unsigned bytes because a sign-extended one would flip the upper bits as
// well.
uint64_t HashOf(const std::string& input)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : input)
        hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

std::string InputHash(const std::string& input)
{
    // Sixteen padded digits and the terminator take 17 of the 20 characters.
    char text[20];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(HashOf(input)));
    return text;
}

// --- Guard ----------------------------------------------------------------------------------------

Guard& Guard::Instance()
{
    static Guard* guard = new Guard(); // lives until the process ends, as the watchdog does
    return *guard;
}

Guard::Guard()
{
    // The events exist before the handlers and the thread that use them. The crash event resets
    // itself when the watchdog takes it; the other is manual-reset and stays set for whoever waits
    // in Crashed.
    m_crash = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_written = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetUnhandledExceptionFilter(&Guard::OnUnhandled);
    std::signal(SIGABRT, &Guard::OnAbort);
    // A terminate handler must not return, so it ends the process itself once the input is saved.
    // TerminateProcess runs no destructors or exit handlers.
    std::set_terminate([] {
        Guard::Instance().Crashed("terminate", 0);
        TerminateProcess(GetCurrentProcess(), 3);
    });
    HANDLE thread = CreateThread(nullptr, 0, &Guard::Watch, this, 0, nullptr);
    // Closing the handle does not stop the watchdog.
    if (thread)
        CloseHandle(thread);
}

ULONGLONG Guard::ThreadCpuMs() const
{
    FILETIME created, exited, kernel, user;
    if (!m_thread || !GetThreadTimes(m_thread, &created, &exited, &kernel, &user))
        return 0;
    // FILETIME counts in units of 100 ns, so 10,000 of them make a millisecond.
    auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

// Fills in everything the watchdog reads and sets the running flag last; the interlocked write
// keeps that order visible to the other thread. A flag set earlier could pair the new input with
// the old start time and end the process at once.
void Guard::Begin(const std::string& reader, const std::string& extension, const std::string& input)
{
    lstrcpynA(m_reader, reader.c_str(), sizeof(m_reader));
    lstrcpynA(m_extension, extension.c_str(), sizeof(m_extension));
    lstrcpynA(m_hash, InputHash(input).c_str(), sizeof(m_hash));
    m_data = input.data();
    m_size = input.size();
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it, so a real one is
    // made. It is made once, so later calls must come from the same thread for the times to fit.
    if (!m_thread)
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &m_thread,
                        THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0);
    m_cpuStarted = ThreadCpuMs();
    m_started = GetTickCount64();
    InterlockedExchange(&m_running, 1);
}

ULONGLONG Guard::End()
{
    // Cleared before the time is taken, so that the watchdog no longer counts this input.
    InterlockedExchange(&m_running, 0);
    const ULONGLONG now = ThreadCpuMs();
    // The comparison prevents a wrapped difference: if the query fails and gives 0 after a start
    // of 500, the answer is 0.
    return now > m_cpuStarted ? now - m_cpuStarted : 0;
}

// Saves the input last given to Begin, also after End, as long as its string still exists. The
// path comes back even if the file could not be created.
std::string Guard::Save(const char* kind)
{
    char path[MAX_PATH * 2];
    WriteFinding(kind, path, sizeof(path));
    return path;
}

void Guard::WriteFinding(const char* kind, char* path, size_t size)
{
    char folder[MAX_PATH * 2];
    std::snprintf(folder, sizeof(folder), "%s\\%s", m_folder.c_str(), m_reader);
    // CreateDirectoryA makes one level at a time, so the outer folder comes first. Failure is
    // ignored, as it is the usual answer for a folder that exists.
    CreateDirectoryA(m_folder.c_str(), nullptr);
    CreateDirectoryA(folder, nullptr);
    std::snprintf(path, size, "%s\\%s-%s%s", folder, kind, m_hash, m_extension);
    // The name consists of kind, hash and extension, so the same input failing the same way
    // overwrites its earlier file.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    if (m_size)
        WriteFile(file, m_data, static_cast<DWORD>(m_size), &written, nullptr);
    CloseHandle(file);
}

void Guard::Crashed(const char* kind, DWORD code)
{
    // Outside Begin and End there is no input to blame, and the failure takes its normal course.
    if (!m_running)
        return;
    // Kind and code are stored before the event is set, because the watchdog reads them as soon as
    // it wakes. The pointer alone is kept, so callers pass literals.
    m_crashKind = kind;
    InterlockedExchange(&m_crashCode, static_cast<LONG>(code));
    SetEvent(m_crash);
    // The stack of this thread may be nearly used up: the watchdog writes the input.
    WaitForSingleObject(m_written, 10000);
}

LONG WINAPI Guard::OnUnhandled(EXCEPTION_POINTERS* info)
{
    Instance().Crashed("crash", info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0);
    // Lets the system's own handling go on, so the process still ends as crashed after the input
    // is saved.
    return EXCEPTION_CONTINUE_SEARCH;
}

void Guard::OnAbort(int)
{
    // Needs no call to end the process: abort does that once the handler returns.
    Instance().Crashed("crash", 0xABu);
}

DWORD WINAPI Guard::Watch(void* self)
{
    Guard& guard = *static_cast<Guard*>(self);
    for (;;)
    {
        char path[MAX_PATH * 2];
        // The wait is also the clock's tick: without a crash it returns after about 50 ms, and the
        // time limit is checked that often.
        if (WaitForSingleObject(guard.m_crash, 50) == WAIT_OBJECT_0)
        {
            guard.WriteFinding(guard.m_crashKind, path, sizeof(path));
            std::fprintf(stderr, "\nfuzz: %s crashed (code 0x%08lX) on an input; it is saved as %s\n", guard.m_reader,
                         static_cast<unsigned long>(guard.m_crashCode), path);
            std::fflush(stderr);
            // Set after the file is closed and the message flushed, since the process may end as
            // soon as the crashed thread goes on.
            SetEvent(guard.m_written);
            continue;
        }
        // A hang: slow inputs are judged by their processor time once they end; the clock only
        // ends the process when an input does not end at all.
        if (guard.m_running && GetTickCount64() - guard.m_started > guard.m_limit)
        {
            guard.WriteFinding("timeout", path, sizeof(path));
            std::fprintf(stderr, "\nfuzz: %s ran longer than %lu ms on an input; it is saved as %s\n", guard.m_reader,
                         static_cast<unsigned long>(guard.m_limit), path);
            std::fflush(stderr);
            // The reader's thread cannot be made to return, so the whole process ends; the exit
            // code 4 differs from the 3 of the terminate handler.
            TerminateProcess(GetCurrentProcess(), 4);
        }
    }
}
} // namespace qnfuzz
