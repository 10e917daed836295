// Cost of the calculation for typical, failing and very long texts.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "device_check.h"
#include "measuring_points.h"
#include "number_text.h"
#include "sheet_csv.h"
#include "switch_setting.h"

namespace {

const orvik::Separators kPoint{".", ","};
const orvik::Separators kComma{",", "."};
const orvik::Separators kFrench{",", "\u202F"};

void ComputeSwitchSetting(benchmark::State& state, const std::string& text,
                          const orvik::Separators& separators) {
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::ComputeSwitchSetting(text, separators));
    }
}
BENCHMARK_CAPTURE(ComputeSwitchSetting, typical_100, std::string("100"), kPoint);
BENCHMARK_CAPTURE(ComputeSwitchSetting, typical_minus_35, std::string("-35"), kPoint);
BENCHMARK_CAPTURE(ComputeSwitchSetting, typical_21_5_comma, std::string("21,5"), kComma);
BENCHMARK_CAPTURE(ComputeSwitchSetting, out_of_range_500, std::string("500"), kPoint);
BENCHMARK_CAPTURE(ComputeSwitchSetting, unreadable_abc, std::string("abc"), kPoint);
// Grouped by a sign typed for the regional one: each group sign is looked up in its family.
BENCHMARK_CAPTURE(ComputeSwitchSetting, grouped_1_000e_1_french, std::string("1 000e-1"), kFrench);

// The floor to compare with: one std::from_chars of the text and one std::to_chars of a
// resistance, the two conversions the calculation cannot do without.
void FromCharsAndToChars(benchmark::State& state, const std::string& text) {
    for ([[maybe_unused]] auto _ : state) {
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        std::array<char, 32> buffer{};
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<float>(value),
                          std::chars_format::general, 7);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(written.ptr);
    }
}
BENCHMARK_CAPTURE(FromCharsAndToChars, typical_100, std::string("100"));
BENCHMARK_CAPTURE(FromCharsAndToChars, typical_minus_35, std::string("-35"));
BENCHMARK_CAPTURE(FromCharsAndToChars, typical_21_5_comma, std::string("21,5"));

// Blanks and then a temperature: both readings walk the whole text.
void ComputeSwitchSettingLongText(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = std::string(length - 3, ' ') + "100";
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::ComputeSwitchSetting(text, kPoint));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ComputeSwitchSettingLongText)
    ->RangeMultiplier(32)
    ->Range(1 << 10, 1 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void FormatResistance(benchmark::State& state) {
    const float ohms = 138.5054931640625F;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::FormatResistance(ohms, kComma));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormatResistance);

// The device found in a plant: a resistance's temperature above 0 °C (the quadratic's root)
// and below (Newton's method), and the span of a setting (every whole temperature of the
// range computed).
void TemperatureOfResistance(benchmark::State& state, const std::string& text) {
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::TemperatureOfResistance(text, kComma));
    }
}
BENCHMARK_CAPTURE(TemperatureOfResistance, above_zero_138_51, std::string("138,51"));
BENCHMARK_CAPTURE(TemperatureOfResistance, below_zero_18_52, std::string("18,52"));
BENCHMARK_CAPTURE(TemperatureOfResistance, out_of_range_10, std::string("10"));

void SpanOfSetting(benchmark::State& state) {
    const orvik::KnobPositions positions{orvik::KnobPosition::Lower, orvik::KnobPosition::Upper,
                                         orvik::KnobPosition::Upper, orvik::KnobPosition::Upper};
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::SpanOfSetting(positions));
    }
}
BENCHMARK(SpanOfSetting)->Unit(benchmark::kMicrosecond);

// A plant's list of 10,000 points as a spreadsheet saves it (";", CR LF, a heading, names
// with umlauts, temperatures from -200 to +478 °C with decimals), read, and read and
// computed; and
// the table of every whole temperature of the range.
void SheetOfPoints(benchmark::State& state) {
    std::string list = "Messstelle;Temperatur\r\n";
    for (int i = 0; i < 10000; ++i) {
        list +=
            "K\xC3\xBChler " + std::to_string(i) + ";" + std::to_string(-200 + i % 679) + ",5\r\n";
    }
    const bool computed = state.range(0) != 0;
    for ([[maybe_unused]] auto _ : state) {
        const orvik::MeasuringPointList points = orvik::ReadMeasuringPoints(list);
        if (computed) {
            benchmark::DoNotOptimize(orvik::RowsOfPoints(points.points, kComma));
        } else {
            benchmark::DoNotOptimize(points);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(list.size()));
}
// Read only (0), and read and computed (1).
BENCHMARK(SheetOfPoints)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 10,000 rows written as "Als CSV speichern" and orvik-calc --csv write them.
void SheetAsCsv(benchmark::State& state) {
    std::string list = "Messstelle;Temperatur\r\n";
    for (int i = 0; i < 10000; ++i) {
        list +=
            "K\xC3\xBChler " + std::to_string(i) + ";" + std::to_string(-200 + i % 679) + ",5\r\n";
    }
    const std::vector<orvik::SheetRow> rows =
        orvik::RowsOfPoints(orvik::ReadMeasuringPoints(list).points, kComma);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::ui::CsvSheet(rows, kComma));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(SheetAsCsv)->Unit(benchmark::kMillisecond);

// Lists of 1 to 16 MiB in lines of 64 bytes, read: the time grows with the length alone.
void ReadMeasuringPointsLongList(benchmark::State& state) {
    const std::string line = "TT " + std::string(54, 'x') + ";21,5\n";
    std::string list;
    while (list.size() < static_cast<std::size_t>(state.range(0))) {
        list += line;
    }
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::ReadMeasuringPoints(list));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ReadMeasuringPointsLongList)
    ->RangeMultiplier(4)
    ->Range(1 << 20, 1 << 24)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void TableOfTemperatures(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(orvik::TableOfTemperatures(kComma));
    }
}
BENCHMARK(TableOfTemperatures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
