// The fuzz harness: every reader of FuzzReaders.cpp gets its seeds and every earlier finding as
// they are, then mutated inputs made from them, each under the guard's time limit. A crash or a
// time-out saves the input and ends the run; a wrong answer, an exception or a corrupt heap saves
// the input and fails the reader's test. A slow input (by the processor time it took) is saved and
// fails the reader's test too, and the run goes on.
//
// Settings (environment):
//   QN_FUZZ_SECONDS   long mode: mutate for this many seconds per reader instead of a fixed count,
//                     from a seed that changes with every run unless QN_FUZZ_SEED is set; the
//                     program tells its reader and seed at the start and its progress every 30 s
//                     (tools/fuzz-long.sh runs it so, outside the test runner's time limit); the
//                     seed it tells is the one QN_FUZZ_SEED (fuzz-long.sh -s) takes to repeat it
//   QN_FUZZ_INPUTS    mutated inputs per reader instead of the row's count (a fifth of it under
//                     QN_HEAP_VALIDATE, the heap-checked run)
//   QN_FUZZ_SEED      the random seed (a fixed one otherwise, so runs of the suite repeat)
//   QN_FUZZ_CPU_LIMIT_MS   the processor time one input may take (5 s; four times that under
//                          QN_HEAP_VALIDATE, which leaves out the findings saved as slow): a slower
//                          input is a finding
//   QN_FUZZ_TIME_LIMIT_MS  the time on the clock after which a running input counts as hung and
//                          ends the process (60 s)
//   QN_FUZZ_FINDINGS  where findings go; otherwise tests/fuzz-findings in the source tree, or the
//                     test's output folder when CI is set
//   QN_FUZZ_POOL      a folder with a subfolder per reader of the earlier findings that mutations
//                     start from, instead of tests/fuzz-findings (which still run first as they are):
//                     fuzz-long.sh keeps there the findings a run started with, so that repeating it
//                     with its seed makes the same inputs whatever the run found
//   QN_FUZZ_LAST_INPUT  a file that holds the input being run, and is deleted when the reader ends:
//                       after a process that died, the input it died on
//
// What a row varies besides the input (font, flags, encodings) it takes from the input's bytes
// (Context::variant), so that a saved input replays as it was found.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "FuzzEngine.h"
#include "FuzzReaders.h"
#include "QnTestHeap.h"
#include "QnTestPaths.h"

namespace
{
using qnfuzz::Reader;

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

unsigned long long EnvNumber(const char* name, unsigned long long fallback)
{
    std::string value = Env(name);
    return value.empty() ? fallback : std::strtoull(value.c_str(), nullptr, 0);
}

std::string SourceFolder()
{
    std::string source = Env("QN_TEST_SOURCE");
    return source.empty() ? "." : source;
}

std::string FindingsFolder()
{
    std::string folder = Env("QN_FUZZ_FINDINGS");
    if (!folder.empty())
        return folder;
    if (!Env("CI").empty())
        return qntest::OutputPath("fuzz-findings");
    return SourceFolder() + "\\..\\fuzz-findings";
}

// The files of a folder that match a pattern, in name order (the order of the platform's listing
// is not fixed), but those whose name starts with leaveOut when it is given.
std::vector<std::string> Files(const std::string& folder, const std::string& pattern, const char* leaveOut = nullptr)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(leaveOut && std::strncmp(found.cFileName, leaveOut, std::strlen(leaveOut)) == 0))
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    std::vector<std::string> contents;
    for (const std::string& name : names)
    {
        std::string data;
        if (qnfuzz::ReadWholeFile(folder + "\\" + name, data))
            contents.push_back(data);
    }
    return contents;
}

// Keeps the input being run in a file for as long as the reader runs, so that a process that dies
// (killed, or ended by the platform) leaves its last input behind; a reader that ends deletes it.
class LastInput
{
  public:
    explicit LastInput(std::string path) : m_path(std::move(path)) {}
    ~LastInput()
    {
        if (!m_path.empty())
            DeleteFileA(m_path.c_str());
    }
    LastInput(const LastInput&) = delete;
    LastInput& operator=(const LastInput&) = delete;

    void Keep(const std::string& input) const
    {
        if (!m_path.empty())
            qnfuzz::WriteWholeFile(m_path, input);
    }

  private:
    std::string m_path;
};

class FuzzReaders : public ::testing::TestWithParam<Reader>
{
  protected:
    // Runs one input; false once the reader has failed too often to go on usefully.
    bool RunOne(const Reader& reader, const std::string& input, qnfuzz::Context& context, bool& accepted)
    {
        qnfuzz::Guard& guard = qnfuzz::Guard::Instance();
        context.failures.clear();
        context.variant = static_cast<unsigned>(qnfuzz::HashOf(input) >> 32);
        const char* kind = "wrong";
        m_lastInput.Keep(input);
        guard.Begin(reader.name, reader.extension, input);
        try
        {
            accepted = reader.run(input, context);
        }
        catch (const std::exception& e)
        {
            kind = "exception";
            context.Fail(std::string("the reader threw: ") + e.what());
        }
        catch (...)
        {
            kind = "exception";
            context.Fail("the reader threw");
        }
        const ULONGLONG cpu = guard.End();
        if (cpu > guard.GetCpuLimit())
        {
            kind = "slow";
            context.Fail("the input took " + std::to_string(cpu) + " ms of processor time, more than the limit of " +
                         std::to_string(guard.GetCpuLimit()) + " ms");
        }
        if (!qntest::ValidateProcessHeaps())
        {
            kind = "heap";
            context.Fail("a heap is corrupt after the input");
        }
        if (context.failures.empty())
            return true;
        std::string path = guard.Save(kind);
        ADD_FAILURE() << reader.name << ": " << context.failures.front() << "\nthe input is saved as " << path;
        return ++m_failures < 5;
    }

    unsigned m_failures = 0;
    LastInput m_lastInput{Env("QN_FUZZ_LAST_INPUT")};
};

TEST_P(FuzzReaders, SeedsFindingsAndMutatedInputs)
{
    const Reader& reader = GetParam();
    qnfuzz::Guard& guard = qnfuzz::Guard::Instance();
    guard.SetFindingsFolder(FindingsFolder());
    guard.SetTimeLimit(static_cast<DWORD>(EnvNumber("QN_FUZZ_TIME_LIMIT_MS", 60000)));
    // The checked heap makes every allocation several times as costly.
    const bool checkedHeap = !Env("QN_HEAP_VALIDATE").empty();
    const unsigned long long cpuLimit = EnvNumber("QN_FUZZ_CPU_LIMIT_MS", 5000);
    guard.SetCpuLimit(static_cast<DWORD>(checkedHeap ? 4 * cpuLimit : cpuLimit));

    qnfuzz::Context context;
    context.work = qntest::FreshOutputFolder(std::string("work-") + reader.name);
    if (reader.prepare)
        reader.prepare(context);

    const std::vector<std::string> seedInputs = Files(SourceFolder() + "\\seeds\\" + reader.seeds, reader.pattern);
    ASSERT_FALSE(seedInputs.empty()) << "no seeds for " << reader.name;
    const size_t seeds = seedInputs.size();
    // Under the checked heap, findings kept for their time are left out: the first run judges time,
    // and the checked heap fills every block it frees, splits or merges, in time that grows with the
    // block. A caption of 16,000 blanks (130,000 small blocks freed side by side) takes a minute there
    // and leaves a free block that every later allocation of the process splits and fills again.
    const char* leaveOut = checkedHeap ? "slow-" : nullptr;
    const std::vector<std::string> findings =
        Files(SourceFolder() + "\\..\\fuzz-findings\\" + reader.name, "*", leaveOut);
    std::vector<std::string> inputsAsTheyAre = seedInputs;
    inputsAsTheyAre.insert(inputsAsTheyAre.end(), findings.begin(), findings.end());
    // Mutations start from the seeds and the findings of earlier runs, a set fixed for the run.
    std::vector<std::string> pool = seedInputs;
    const std::string keptPool = Env("QN_FUZZ_POOL");
    const std::vector<std::string> poolFindings =
        keptPool.empty() ? findings : Files(keptPool + "\\" + reader.name, "*", leaveOut);
    pool.insert(pool.end(), poolFindings.begin(), poolFindings.end());

    // Seeds and earlier findings first, as they are: the regression run.
    size_t acceptedSeeds = 0, accepted = 0, inputs = 0;
    for (size_t i = 0; i < inputsAsTheyAre.size(); ++i)
    {
        bool ok = false;
        if (!RunOne(reader, inputsAsTheyAre[i], context, ok))
            return;
        acceptedSeeds += ok && i < seeds;
        accepted += ok;
        ++inputs;
    }
    EXPECT_GT(acceptedSeeds, 0u) << reader.name << " accepts none of its seeds";

    const unsigned long long seconds = EnvNumber("QN_FUZZ_SECONDS", 0);
    // Under the checked heap (the suite's second run) every input costs several times as much; that
    // run looks for memory faults, the first one for breadth.
    const unsigned long long defaultCount = Env("QN_HEAP_VALIDATE").empty() ? reader.inputs : reader.inputs / 5;
    const unsigned long long count = EnvNumber("QN_FUZZ_INPUTS", defaultCount);
    // The seed told is the one QN_FUZZ_SEED takes: each reader mixes its name into it.
    const unsigned long long seed = EnvNumber("QN_FUZZ_SEED", seconds ? GetTickCount64() : 0x51EEDull);
    qnfuzz::Random random(seed ^ std::hash<std::string>()(reader.name));
    qnfuzz::Mutator mutator(reader.mutations, pool, reader.maxSize);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    auto report = start + std::chrono::seconds(30);
    if (seconds)
    {
        std::printf("fuzz: %s: %llu s from seed 0x%llX\n", reader.name, seconds, seed);
        std::fflush(stdout);
    }
    for (unsigned long long i = 0; seconds ? std::chrono::steady_clock::now() < deadline : i < count; ++i)
    {
        if (seconds && std::chrono::steady_clock::now() >= report)
        {
            report += std::chrono::seconds(30);
            std::printf("fuzz: %s: %zu inputs so far\n", reader.name, inputs);
            std::fflush(stdout);
        }
        std::string input = mutator.Mutate(pool[random.Below(pool.size())], random);
        bool ok = false;
        if (!RunOne(reader, input, context, ok))
            return;
        accepted += ok;
        ++inputs;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("fuzz: %s: %zu inputs (%zu accepted), %lld ms of mutated inputs, seed 0x%llX\n", reader.name, inputs,
                accepted, static_cast<long long>(ms), seed);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReaders, ::testing::ValuesIn(qnfuzz::Readers()),
                         [](const ::testing::TestParamInfo<Reader>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                             {
                                 if (c == '-')
                                     c = '_';
                             }
                             return name;
                         });
} // namespace
