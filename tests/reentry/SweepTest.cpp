// The sweep's runner: for every scenario and option set, a first run counts the host's calls C; then
// for N from 1 to C and every kill of the scenario, a run in which the host destroys at call N. A run
// fails on an access violation, a block freed from the kill on and written afterwards, a message to a
// window handle read from freed memory, anything the control tells after the kill, a heap the platform
// finds corrupt, or an operation of the host's that answered success for a control that went.
//
// QN_SWEEP selects what runs: "long" every N with every kill; unset or "sample" the test command's
// sample (see Plan); QN_SWEEP_RUN="Family/Set/N/Kill" the one run a failure named. tools/sweep-long.sh
// runs the long mode. QN_SWEEP_NAMES lists a set's calls with their steps, QN_SWEEP_TIMES times its
// steps and runs. QN_SWEEP_STEPS ("host: Destroy|host: CreateWinStyle") keeps the long mode to the calls
// made in steps whose names begin so, for a long run over what changed.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QnLayerPump.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"
#include "SweepBattery.h"
#include "SweepScenario.h"

namespace sweep
{
Subject::Subject()
{
    if (scene.dialog && scene.dialog->m_hWnd)
        focusTarget = ::CreateWindowExA(0, "BUTTON", "focus", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 340, 270, 64, 22,
                                        scene.dialog->m_hWnd, reinterpret_cast<HMENU>(INT_PTR(9999)),
                                        ::GetModuleHandleA(nullptr), nullptr);
}

void Subject::DestroyAsScene(Kill how)
{
    switch (how)
    {
    case Kill::Window:
        scene.Destroy(reentry::Kill::Window, control);
        break;
    case Kill::Object:
        scene.Destroy(reentry::Kill::Object, control);
        break;
    default:
        scene.Destroy(reentry::Kill::Dialog, control);
        break;
    }
}

namespace
{
std::vector<Scenario>& Scenarios()
{
    static std::vector<Scenario> all = [] {
        std::vector<Scenario> scenarios;
        AddValueScenarios(scenarios);
        AddPickerScenarios(scenarios);
        AddInputScenarios(scenarios);
        AddPlatformScenarios(scenarios);
        AddTreeScenarios(scenarios);
        AddSkinScenarios(scenarios);
        return scenarios;
    }();
    return all;
}

struct Case
{
    size_t scenario;
    int set;
};

std::string CaseName(const Case& c)
{
    const Scenario& s = Scenarios()[c.scenario];
    return s.family + "_" + s.sets[c.set];
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (size_t s = 0; s < Scenarios().size(); ++s)
        for (int set = 0; set < int(Scenarios()[s].sets.size()); ++set)
            cases.push_back({s, set});
    return cases;
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

int EnvNumber(const char* name, int fallback)
{
    const std::string value = Env(name);
    return value.empty() ? fallback : std::atoi(value.c_str());
}

// What one run saw.
struct Outcome
{
    int calls = 0;
    bool killed = false;
    std::string killedAt;   // the call
    std::string killedStep; // the battery's step
    std::vector<std::string> faults; // what failed the run
    std::vector<std::string> names;  // the calls of a counting run
    std::vector<std::string> steps;  // and the step of each
};

// Deletes what the scene still holds, without the waits of the rows' Finish: the sweep has let what
// was posted arrive already.
void FinishScene(reentry::Scene& scene)
{
    qntest::PumpLayer();
    for (auto it = scene.controls.rbegin(); it != scene.controls.rend(); ++it)
        delete *it;
    scene.controls.clear();
    delete scene.dialog;
    scene.dialog = nullptr;
    qntest::PumpLayer();
}

int FailuresSoFar()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? test->result()->total_part_count() : 0;
}

// Whether a call in a step is one at which the scenario's platform control faults by itself.
bool IsPlatformFault(const Scenario& scenario, const std::string& call, const std::string& step)
{
    return std::any_of(scenario.platformFaults.begin(), scenario.platformFaults.end(),
                       [&](const PlatformFault& fault) { return call == fault.call && step.rfind(fault.step, 0) == 0; });
}

Outcome RunOnce(const Scenario& scenario, int set, int killAt, Kill kill, const std::string& key)
{
    SCOPED_TRACE(key);
    const int failuresBefore = FailuresSoFar();
    // A heap a run before this one broke is that run's fault.
    const ULONGLONG t0 = ::GetTickCount64();
    const bool heapWasSound = qntest::ValidateProcessHeaps();
    const ULONGLONG t1 = ::GetTickCount64();
    Outcome outcome;
    Host& host = Host::Get();
    const qntest::CursorKeeper cursor;
    auto subject = std::make_unique<Subject>();
    Subject& s = *subject;
    host.Begin(killAt, kill, [&s](Kill how) {
        if (s.kill)
            s.kill(how);
        else
            s.DestroyAsScene(how);
    });
    host.Spare([&scenario](const std::string& call, const std::string& step) { return IsPlatformFault(scenario, call, step); });
    scenario.make(s, set);
    const ULONGLONG t2 = ::GetTickCount64();
    const HWND dialog = s.scene.dialog ? s.scene.dialog->m_hWnd : nullptr;
    if (s.scene.dialog)
        s.scene.dialog->hook = [&s, &host, hears = host.MessageHook(dialog, {s.focusTarget})](
                                   UINT m, WPARAM w, LPARAM l, LRESULT& result) {
            // A message names no item unless the scenario reads one from it.
            host.Report({});
            if (s.reports)
                s.reports(m, w, l);
            const bool killedBefore = host.Killed();
            if (hears(m, w, l, result))
                return true;
            // The host handles nothing of a call in which it destroyed, nor anything after it destroyed
            // more than an item.
            if (!s.handles || host.Destroying() || host.Killed() != killedBefore ||
                (host.Killed() && host.KillKind() != Kill::Item))
                return false;
            return s.handles(m, w, l, result);
        };
    qntest::PumpLayer();
    host.ListenToWindows();
    const std::vector<Step> steps = Battery(s);
    ULONGLONG t3 = 0;
    {
        const reentry::FaultCount faults(scenario.faults);
        const ModalGuard guard(dialog);
        host.Arm();
        const bool timed = killAt == 0 && !Env("QN_SWEEP_TIMES").empty();
        for (const Step& step : steps)
        {
            const ULONGLONG began = ::GetTickCount64();
            const int callsBefore = host.Calls();
            host.SetStep(step.name);
            const std::optional<bool> answer = step.run(s);
            if (timed)
                std::printf("  %-28s %4llu ms %4d calls\n", step.name.c_str(), ::GetTickCount64() - began,
                            host.Calls() - callsBefore);
            if (host.Killed())
            {
                outcome.killedStep = step.name;
                const bool went = kill != Kill::Window && kill != Kill::Item;
                if (answer.value_or(false) && went)
                    outcome.faults.push_back("the host's operation \"" + step.name +
                                             "\" answered success for a control that went");
                break;
            }
            host.ListenToWindows();
        }
        // What was posted before the kill arrives now, and counts as late.
        t3 = ::GetTickCount64();
        PumpFor(40);
        host.Disarm();
        if (faults.Faults() != 0)
            outcome.faults.push_back(std::to_string(faults.Faults()) + " access violations, the first at " +
                                     faults.FirstAt() + ":\n" + faults.FirstStack());
    }
    outcome.calls = host.Calls();
    outcome.killed = host.Killed();
    outcome.killedAt = host.KilledAt();
    if (killAt == 0)
    {
        outcome.names = host.Names();
        outcome.steps = host.Steps();
    }
    if (host.Late() != 0)
        outcome.faults.push_back(std::to_string(host.Late()) + " calls after the kill, the first " + host.FirstLate() +
                                 ", from:\n" + host.FirstLateStack());
    if (s.finish)
        s.finish();
    else
        FinishScene(s.scene);
    subject.reset();
    qntest::PumpLayer();
    const ULONGLONG t4 = ::GetTickCount64();
    host.Release(); // fails the test for every freed block written, and for the tripwire's messages
    const ULONGLONG t5 = ::GetTickCount64();
    if (heapWasSound && !qntest::ValidateProcessHeaps())
        outcome.faults.push_back("a heap is corrupt");
    if (!Env("QN_SWEEP_TIMES").empty())
        std::printf("  run %d: heap %llu make %llu battery %llu finish %llu release %llu heap %llu ms\n", killAt,
                    t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4, ::GetTickCount64() - t5);
    if (FailuresSoFar() != failuresBefore)
        outcome.faults.push_back("freed memory written or a freed window handle used (see above)");
    return outcome;
}

// The kind of a battery's step: its name without the part it went to.
std::string StepKind(const std::string& step)
{
    const size_t part = step.find(" part ");
    return part == std::string::npos ? step : step.substr(0, part);
}

// Whether the host call N of the counted run is one at which the platform's own control faults by
// itself.
bool AtPlatformFault(const Scenario& scenario, const Outcome& counted, int n)
{
    const size_t i = size_t(n) - 1;
    return i < counted.names.size() && IsPlatformFault(scenario, counted.names[i], counted.steps[i]);
}

std::vector<std::pair<int, Kill>> PlanAll(const Scenario& scenario, int set, const Outcome& counted, bool longMode);

// The runs after the counting one: (N, kill) pairs. The long mode: every N with every kill. The sample:
// the scenario's pinned runs, the first call of every name, the kills taking turns, and QN_SWEEP_SAMPLE
// (8) more spread evenly over all the calls; QN_SWEEP_KINDS=1 takes the first call of every name in
// every kind of step.
std::vector<std::pair<int, Kill>> Plan(const Scenario& scenario, int set, const Outcome& counted, bool longMode)
{
    std::vector<std::pair<int, Kill>> plan = PlanAll(scenario, set, counted, longMode);
    const size_t before = plan.size();
    std::erase_if(plan, [&](const std::pair<int, Kill>& run) { return AtPlatformFault(scenario, counted, run.first); });
    if (plan.size() != before)
        std::printf("sweep: %zu runs left out at calls where the platform's own control faults by itself\n",
                    before - plan.size());
    return plan;
}

std::vector<std::pair<int, Kill>> PlanAll(const Scenario& scenario, int set, const Outcome& counted, bool longMode)
{
    std::vector<std::pair<int, Kill>> plan;
    for (const auto& [pinnedSet, pin] : scenario.pins)
    {
        if (pinnedSet != set)
            continue;
        int seen = 0, n = 0;
        for (size_t i = 0; i < counted.names.size() && n == 0; ++i)
            if (counted.names[i] == pin.call && counted.steps[i].rfind(pin.step, 0) == 0 && ++seen == pin.occurrence)
                n = int(i) + 1;
        if (n == 0)
            ADD_FAILURE() << "the pinned call " << pin.call << " (" << pin.occurrence << ". in \"" << pin.step
                          << "\") did not come: the battery or the control changed";
        else if (!longMode)
            plan.emplace_back(n, pin.kill);
    }
    const std::vector<Kill>& kills = scenario.kills;
    const int calls = counted.calls;
    if (longMode)
    {
        std::vector<std::string> prefixes;
        std::stringstream steps(Env("QN_SWEEP_STEPS"));
        for (std::string prefix; std::getline(steps, prefix, '|');)
            if (!prefix.empty())
                prefixes.push_back(prefix);
        const auto taken = [&](int n) {
            if (prefixes.empty())
                return true;
            const std::string& step = counted.steps[size_t(n) - 1];
            return std::any_of(prefixes.begin(), prefixes.end(),
                               [&](const std::string& prefix) { return step.rfind(prefix, 0) == 0; });
        };
        for (int n = 1; n <= calls; ++n)
            if (taken(n))
                for (Kill kill : kills)
                    plan.emplace_back(n, kill);
        return plan;
    }
    std::set<std::string> seen;
    size_t turn = 0;
    const bool kinds = !Env("QN_SWEEP_KINDS").empty();
    for (size_t i = 0; i < counted.names.size(); ++i)
        if (seen.insert(counted.names[i] + (kinds ? "|" + StepKind(counted.steps[i]) : "")).second)
            plan.emplace_back(int(i) + 1, kills[turn++ % kills.size()]);
    const int spread = EnvNumber("QN_SWEEP_SAMPLE", 8);
    for (int i = 0; i < spread && calls > 0; ++i)
        plan.emplace_back(1 + int((long long)i * calls / spread), kills[turn++ % kills.size()]);
    std::sort(plan.begin(), plan.end());
    plan.erase(std::unique(plan.begin(), plan.end()), plan.end());
    return plan;
}

bool ParseRun(const std::string& run, std::string& caseName, int& n, Kill& kill)
{
    // Family/Set/N/Kill
    std::vector<std::string> parts;
    std::stringstream in(run);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    if (parts.size() != 4)
        return false;
    const std::optional<Kill> named = KillByName(parts[3]);
    if (!named)
        return false;
    caseName = parts[0] + "_" + parts[1];
    n = std::atoi(parts[2].c_str());
    kill = *named;
    return n > 0;
}

class Sweep : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(Sweep, TheLibrarySurvivesTheHostDestroyingAtEveryCall)
{
    const Case c = GetParam();
    const Scenario& scenario = Scenarios()[c.scenario];
    const std::string name = scenario.family + "/" + scenario.sets[c.set];
    const std::string only = Env("QN_SWEEP_RUN");
    const bool longMode = Env("QN_SWEEP") == "long";
    std::string onlyCase;
    int onlyN = 0;
    Kill onlyKill = Kill::Window;
    if (!only.empty())
    {
        ASSERT_TRUE(ParseRun(only, onlyCase, onlyN, onlyKill)) << "QN_SWEEP_RUN is Family/Set/N/Kill, not " << only;
        if (onlyCase != CaseName(c))
            GTEST_SKIP();
    }
    const ULONGLONG start = ::GetTickCount64();
    const Outcome counted = RunOnce(scenario, c.set, 0, Kill::Window, name + "/count");
    ASSERT_GT(counted.calls, 0) << name << ": the host heard nothing";
    for (const std::string& fault : counted.faults)
        ADD_FAILURE() << name << " without a kill: " << fault;
    std::vector<std::pair<int, Kill>> plan;
    if (!only.empty())
        plan.emplace_back(onlyN, onlyKill);
    else
        plan = Plan(scenario, c.set, counted, longMode);
    std::printf("sweep: %s: %d host calls, %zu runs\n", name.c_str(), counted.calls, plan.size());
    if (!Env("QN_SWEEP_NAMES").empty())
        for (size_t i = 0; i < counted.names.size(); ++i)
            std::printf("  %zu %s  [%s]\n", i + 1, counted.names[i].c_str(), counted.steps[i].c_str());
    std::fflush(stdout);
    int failed = 0, missed = 0;
    ULONGLONG lastReport = start;
    // With QN_SWEEP_TRACE every run is named before it starts: a run that ends the program is known.
    const bool trace = !Env("QN_SWEEP_TRACE").empty();
    for (size_t i = 0; i < plan.size(); ++i)
    {
        const auto [n, kill] = plan[i];
        const std::string key = name + "/" + std::to_string(n) + "/" + KillName(kill);
        if (trace)
        {
            std::printf("sweep: > %s\n", key.c_str());
            std::fflush(stdout);
        }
        const Outcome run = RunOnce(scenario, c.set, n, kill, key);
        const std::string expected = n <= int(counted.names.size()) ? counted.names[n - 1] : "?";
        if (!run.killed)
            ++missed;
        if (!run.faults.empty())
        {
            ++failed;
            std::ostringstream why;
            for (const std::string& fault : run.faults)
                why << "\n    " << fault;
            ADD_FAILURE() << "run " << key << " (killed at " << run.killedAt << " in step \"" << run.killedStep
                          << "\"):" << why.str() << "\n  replay: QN_SWEEP_RUN=" << key;
            std::string detail = why.str();
            for (size_t at = 0; (at = detail.find('\n', at)) != std::string::npos; at += 8)
                detail.replace(at, 1, "\nsweep: ");
            std::printf("sweep: FAIL %s at %s (step \"%s\")%s\n", key.c_str(), run.killedAt.c_str(),
                        run.killedStep.c_str(), detail.c_str());
            std::fflush(stdout);
        }
        if (only.empty() && ::GetTickCount64() - lastReport > 10000)
        {
            lastReport = ::GetTickCount64();
            std::printf("sweep: %s: run %zu of %zu (N %d, %s at %s), %d failed, %llu s\n", name.c_str(), i + 1,
                        plan.size(), n, KillName(kill), expected.c_str(), failed,
                        (lastReport - start) / 1000);
            std::fflush(stdout);
        }
    }
    std::printf("sweep: %s: done, %zu runs, %d failed, %d without their kill, %llu s\n", name.c_str(), plan.size(),
                failed, missed, (::GetTickCount64() - start) / 1000);
    std::fflush(stdout);
}

namespace
{
std::string TestName(const ::testing::TestParamInfo<Case>& param)
{
    return CaseName(param.param);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Families, Sweep, ::testing::ValuesIn(AllCases()), TestName);
} // namespace sweep
