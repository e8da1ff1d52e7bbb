// qnbench: times the library's hot paths beside the alternatives a user would pick, on the same
// inputs in the same run, and prints a table of medians and ratios (and writes it as JSON).
//
//   qnbench [--tiny] [--library-only] [--json FILE] [--filter TEXT] [--rounds N] [--min-sample SECONDS]
//
// --tiny runs every row once on small inputs: it proves the rows work, its figures mean nothing.
// --library-only (or QN_BENCH_LIBRARY_ONLY=1 in the environment) times only the library's variant of
// each row and runs none of the rows' checks (they compare the variants' work): for side-by-side runs
// of two builds, which compare only the library, without the minutes the platform's tree view takes at
// large sizes.
// The exit code is 0 unless a row failed its check (its variants did not do the same work).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchReport.h"
#include "BenchRunner.h"

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: qnbench [--tiny] [--library-only] [--json FILE] [--filter TEXT] [--rounds N] [--min-sample SECONDS]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    qnbench::SBenchOptions options;
    std::string json;
    const char* libraryOnly = std::getenv("QN_BENCH_LIBRARY_ONLY");
    options.libraryOnly = libraryOnly && std::strcmp(libraryOnly, "1") == 0;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--tiny") == 0)
            options.tiny = true;
        else if (std::strcmp(arg, "--library-only") == 0)
            options.libraryOnly = true;
        else if (std::strcmp(arg, "--json") == 0 && hasValue)
            json = argv[++i];
        else if (std::strcmp(arg, "--filter") == 0 && hasValue)
            options.filter = argv[++i];
        else if (std::strcmp(arg, "--rounds") == 0 && hasValue)
            options.rounds = std::atoi(argv[++i]);
        else if (std::strcmp(arg, "--min-sample") == 0 && hasValue)
            options.minSampleSeconds = std::atof(argv[++i]);
        else
            return Usage();
    }

    qnbench::CBenchRunner runner(options);
    const bool ok = runner.RunAll();
    std::printf("QNGUI benchmarks: %s, median of %d round%s\n\n",
                runner.Tiny() ? "TINY inputs (proves the rows work; figures mean nothing)" : "full size",
                runner.Options().rounds, runner.Options().rounds == 1 ? "" : "s");
    qnbench::PrintTable(stdout, runner);
    if (!json.empty())
    {
        if (!qnbench::WriteJson(json, runner))
        {
            std::fprintf(stderr, "qnbench: cannot write %s\n", json.c_str());
            return 1;
        }
        std::printf("\nJSON: %s\n", json.c_str());
    }
    return ok ? 0 : 1;
}
