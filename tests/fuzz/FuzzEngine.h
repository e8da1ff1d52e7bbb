// The fuzz harness's engine: deterministic random numbers, the mutations that make new inputs from
// seed inputs, and the guard that runs each input under a time limit and keeps the input of a
// crash, a time-out or a wrong answer as a finding.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qnfuzz
{
// SplitMix64: the same seed gives the same inputs on every run.
class Random
{
  public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t Next();
    // 0 to n - 1; 0 for n = 0.
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
    bool OneIn(unsigned n) { return Below(n) == 0; }

  private:
    uint64_t m_state;
};

// What an input may be mutated with beyond bytes.
enum MutationSet : unsigned
{
    kBinary = 0,      // bit flips, interesting values, truncation, splices, repeats, huge fields
    kText = 1,        // lines: long lines, special lines, huge numbers, line splices
    kIncludes = 2,    // include directives naming deep chains, cycles, missing files and devices
    kUtf16 = 4,       // the text as UTF-16 with odd lengths, lone surrogates and stray byte-order marks
    kMarkup = 8,      // elements, attributes, entities and deep nesting
    kHeaders = 16,    // little-endian size fields near the start
    kPlacements = 32, // positions and sizes ("position", ".placement", ...) set to extreme values
};

class Mutator
{
  public:
    // pool: the inputs that splices take their second half from.
    Mutator(unsigned set, const std::vector<std::string>& pool, size_t maxSize)
        : m_set(set), m_pool(pool), m_maxSize(maxSize)
    {
    }

    // One to four mutations of the base.
    std::string Mutate(const std::string& base, Random& random) const;

  private:
    void Step(std::string& data, Random& random) const;
    void BinaryStep(std::string& data, Random& random) const;
    void TextStep(std::string& data, Random& random) const;
    void IncludeStep(std::string& data, Random& random) const;
    void Utf16Step(std::string& data, Random& random) const;
    void MarkupStep(std::string& data, Random& random) const;
    void PlacementStep(std::string& data, Random& random) const;

    unsigned m_set;
    const std::vector<std::string>& m_pool;
    size_t m_maxSize;
};

// A hash of the input's bytes (FNV-1a).
uint64_t HashOf(const std::string& input);
// The name findings are kept under: 16 hexadecimal digits of HashOf.
std::string InputHash(const std::string& input);

// Guards the inputs of the harness, one at a time on the calling thread. An input is judged slow by
// the processor time its thread used (End answers it), which does not grow with the machine's load
// as the time on the clock does. A watchdog thread ends the process when an input hangs (runs
// longer on the clock than the hang limit). A crash (an exception the process does not handle,
// abort, terminate) ends it too. Either way the input is first written to the findings folder and
// its path printed. The guard is process-wide.
class Guard
{
  public:
    static Guard& Instance();

    void SetFindingsFolder(const std::string& folder) { m_folder = folder; }
    const std::string& GetFindingsFolder() const { return m_folder; }
    // Time on the clock after which a running input counts as hung.
    void SetTimeLimit(DWORD milliseconds) { m_limit = milliseconds; }
    // Processor time of one input beyond which it is too slow.
    void SetCpuLimit(DWORD milliseconds) { m_cpuLimit = milliseconds; }
    DWORD GetCpuLimit() const { return m_cpuLimit; }

    // The input stays the caller's and must live until End.
    void Begin(const std::string& reader, const std::string& extension, const std::string& input);
    // Answers the processor time in milliseconds the input's thread used since Begin.
    ULONGLONG End();
    // Writes the current input as a finding of a kind ("wrong", "heap", "exception") and answers its
    // path. For findings that do not end the run.
    std::string Save(const char* kind);

  private:
    Guard();
    static DWORD WINAPI Watch(void* self);
    static LONG WINAPI OnUnhandled(EXCEPTION_POINTERS* info);
    static void OnAbort(int);
    // Processor time (user and kernel) of the thread that runs the inputs, in milliseconds.
    ULONGLONG ThreadCpuMs() const;
    // Called on the crashing thread: hands the writing to the watchdog and waits for it.
    void Crashed(const char* kind, DWORD code);
    // Writes the current input with only the platform's calls and fixed buffers.
    void WriteFinding(const char* kind, char* path, size_t size);

    std::string m_folder;
    DWORD m_limit = 60000;
    DWORD m_cpuLimit = 5000;
    HANDLE m_thread = nullptr; // the thread that runs the inputs
    volatile ULONGLONG m_cpuStarted = 0;
    HANDLE m_crash = nullptr;   // set by a crashing thread
    HANDLE m_written = nullptr; // set by the watchdog once the crash input is written
    volatile LONG m_running = 0;
    volatile ULONGLONG m_started = 0;
    volatile LONG m_crashCode = 0;
    const char* m_crashKind = "crash";
    // The current input, readable without allocating.
    const char* m_data = nullptr;
    size_t m_size = 0;
    char m_reader[64] = {};
    char m_extension[16] = {};
    char m_hash[20] = {};
};
} // namespace qnfuzz
