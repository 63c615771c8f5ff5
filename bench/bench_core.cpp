// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// Speed of the calculation core on a fixed table of typical entries: a full
// calculation per unit system, and ParseNumber and FormatBmi each beside the C
// library call that does the nearest job (strtod, snprintf "%.2f") on the same
// inputs. After the usual table it prints which path computes the extended
// steps and the figures against their targets: a full calculation under 1 us,
// ParseNumber and FormatBmi within 2x of their baselines. A build with
// -DBMI_SOFT_EXTENDED=ON (build-soft in the test command) gives the software
// path's figures on the same machine.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bmi.h"

namespace {

constexpr char32_t kSeparator = U'.';

// Weight and height as people type them: whole numbers, one or two decimals,
// now and then a stray space or an empty inches field.
// clang-format off
constexpr std::array<std::array<std::string_view, 2>, 24> kMetricEntries{{
    {"70", "175"},     {"82.5", "180"},  {"58", "162"},    {"95.3", "188"},
    {"64.8", "170.5"}, {"110", "192"},   {"49.5", "155"},  {"77", "183"},
    {"68.2", "168"},   {"101.7", "176"}, {"55", "160.2"},  {"88", "185.5"},
    {" 72", "178 "},   {"61.35", "165"}, {"120", "200"},   {"45", "150"},
    {"73.9", "174"},   {"66", "171"},    {"90.45", "181"}, {"52.5", "158.5"},
    {"84", "190"},     {"79.6", "172.3"}, {"60", "166"},   {"99", "195"},
}};
// clang-format on

// clang-format off
constexpr std::array<std::array<std::string_view, 3>, 24> kStandardEntries{{
    {"154", "5", "9"},    {"180", "6", ""},     {"128", "5", "4"},   {"210", "6", "2"},
    {"142.5", "5", "7"},  {"165", "5", "11"},   {"119", "5", "2.5"}, {"195", "6", "1"},
    {"136", "5", "6"},    {"250", "6", "4"},    {"172.4", "5", "10"}, {"110", "4", "11"},
    {"160", "5", "8.5"},  {" 185", "6", "0"},   {"148", "5", "5"},   {"201.2", "5", "11.75"},
    {"133", "5", "3"},    {"176", "6", ""},     {"158.8", "5", "9"}, {"124", "5", "1"},
    {"189", "6", "3"},    {"145", "5", "6.5"},  {"168", "5", "10"},  {"230", "6", "5"},
}};
// clang-format on

// Every non-empty field text of both tables, as ParseNumber and strtod see it.
const std::vector<std::string>& FieldTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (const auto& entry : kMetricEntries) out.insert(out.end(), entry.begin(), entry.end());
    for (const auto& entry : kStandardEntries) {
      for (const std::string_view field : entry) {
        if (!field.empty()) out.emplace_back(field);
      }
    }
    return out;
  }();
  return texts;
}

// The BMI of every table entry, as FormatBmi and snprintf see it.
const std::vector<double>& BmiValues() {
  static const std::vector<double> values = [] {
    std::vector<double> out;
    bmi::Measurement m;
    for (const auto& entry : kMetricEntries) {
      bmi::ReadEntry(m, bmi::UnitSystem::Metric, entry, kSeparator);
      bmi::EvaluateMeasurement(m, kSeparator);
      out.push_back(m.Bmi);
    }
    for (const auto& entry : kStandardEntries) {
      bmi::ReadEntry(m, bmi::UnitSystem::Standard, entry, kSeparator);
      bmi::EvaluateMeasurement(m, kSeparator);
      out.push_back(m.Bmi);
    }
    return out;
  }();
  return values;
}

// Steps through a table, one row per benchmark iteration.
template <typename Table>
class Cycle {
 public:
  explicit Cycle(const Table& table) : table_(table) {}
  const auto& Next() {
    const auto& row = table_[index_];
    if (++index_ == std::size(table_)) index_ = 0;
    return row;
  }

 private:
  const Table& table_;
  std::size_t index_ = 0;
};

void BM_FullCalculationMetric(benchmark::State& state) {
  bmi::Measurement m;
  Cycle entries(kMetricEntries);
  for (auto _ : state) {
    bmi::ReadEntry(m, bmi::UnitSystem::Metric, entries.Next(), kSeparator);
    bmi::Evaluation result = bmi::EvaluateMeasurement(m, kSeparator);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FullCalculationMetric);

void BM_FullCalculationStandard(benchmark::State& state) {
  bmi::Measurement m;
  Cycle entries(kStandardEntries);
  for (auto _ : state) {
    bmi::ReadEntry(m, bmi::UnitSystem::Standard, entries.Next(), kSeparator);
    bmi::Evaluation result = bmi::EvaluateMeasurement(m, kSeparator);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FullCalculationStandard);

void BM_ParseNumber(benchmark::State& state) {
  Cycle texts(FieldTexts());
  for (auto _ : state) {
    benchmark::DoNotOptimize(bmi::ParseNumber(texts.Next(), kSeparator));
  }
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
  Cycle texts(FieldTexts());
  for (auto _ : state) {
    char* end = nullptr;
    benchmark::DoNotOptimize(std::strtod(texts.Next().c_str(), &end));
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_Strtod);

void BM_FormatBmi(benchmark::State& state) {
  Cycle values(BmiValues());
  for (auto _ : state) {
    std::string text = bmi::FormatBmi(values.Next(), kSeparator);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatBmi);

void BM_Snprintf(benchmark::State& state) {
  Cycle values(BmiValues());
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.2f", values.Next());
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Snprintf);

// Whether a run failed or was skipped, and so has no times: Google Benchmark
// 1.8 and later (Debian 13) say so in Run::skipped, 1.7 (Debian 12) in
// Run::error_occurred.
template <class Run>
bool WithoutTimes(const Run& run) {
  if constexpr (requires { run.skipped; })
    return static_cast<int>(run.skipped) != 0;
  else
    return run.error_occurred;
}

// The console table as usual, then the figures against their targets, from
// the median CPU time per iteration of each benchmark's runs.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_report_aggregates_only only the aggregates come here.
    for (const Run& run : runs) {
      if (WithoutTimes(run)) continue;
      const double nanoseconds =
          run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Iteration) {
        times_[run.run_name.function_name].push_back(nanoseconds);
      } else if (run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = nanoseconds;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nExtended steps: "
        << (bmi::kHardwareExtended ? "the x87 unit" : "in software (SoftExtended)") << '\n';
    out << "Targets (median CPU time per call):\n";
    PrintTime(out, "Full calculation, Metric  ", "BM_FullCalculationMetric");
    PrintTime(out, "Full calculation, Standard", "BM_FullCalculationStandard");
    PrintRatio(out, "ParseNumber / strtod", "BM_ParseNumber", "BM_Strtod");
    PrintRatio(out, "FormatBmi / snprintf(\"%.2f\")", "BM_FormatBmi", "BM_Snprintf");
  }

 private:
  bool Median(const std::string& name, double& median) {
    if (const auto aggregate = medians_.find(name); aggregate != medians_.end()) {
      median = aggregate->second;
      return true;
    }
    auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) return false;
    std::vector<double>& times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t half = times.size() / 2;
    median = times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
    return true;
  }

  void PrintTime(std::ostream& out, const char* label, const std::string& name) {
    double ns = 0;
    if (!Median(name, ns)) return;
    char line[160];
    std::snprintf(line, sizeof line, "  %s = %.0f ns (target < 1000 ns)%s\n", label, ns,
                  ns < 1000 ? "" : "  MISSED");
    out << line;
  }

  void PrintRatio(std::ostream& out, const char* label, const std::string& name,
                  const std::string& baseline) {
    double ns = 0;
    double baselineNs = 0;
    if (!Median(name, ns) || !Median(baseline, baselineNs)) return;
    const double ratio = ns / baselineNs;
    char line[200];
    std::snprintf(line, sizeof line, "  %s = %.2fx (%.0f ns / %.0f ns, target <= 2x)%s\n", label,
                  ratio, ns, baselineNs, ratio <= 2 ? "" : "  MISSED");
    out << line;
  }

  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // The table must compute: a row that raised would time the failure path.
  try {
    BmiValues();
    for (const std::string& text : FieldTexts()) bmi::ParseNumber(text, kSeparator);
  } catch (const std::exception& error) {
    std::cerr << "bench_core: a table entry does not compute: " << error.what() << '\n';
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
