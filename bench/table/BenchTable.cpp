// Prints the closing table of `make bench`: every figure that has a goal
// (and a few reported without one), its value from the benchmarks' JSON
// output, the goal and whether the figure meets it.
//
//   bench-table GOALS.json RESULTS_DIR
//
// GOALS.json is a list of rows: {"figure", "bench" (the benchmark program),
// "name" (a benchmark, or the prefix of one followed by "/"), "counter",
// optionally "minus" or "over": {"name", "counter"} (a figure that is a
// difference or a ratio), optionally "samples": {"counter", "at_least"}
// (how many samples the figure stands on: fewer, or none reported, and the
// row cannot meet its goal), "goal": "<= 0.15" / ">= 250" or null, "unit"}.
// A benchmark that failed, or one whose figure is missing, never meets a
// goal either. RESULTS_DIR holds one <bench>.json per program, as
// --benchmark_out writes it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

bool nameMatches(const std::string& actual, const std::string& wanted) {
    return actual == wanted || actual.rfind(wanted + "/", 0) == 0;
}

std::optional<double> counterOf(const json& results, const std::string& name, const std::string& counter) {
    if (!results.contains("benchmarks")) return std::nullopt;
    for (const auto& b : results["benchmarks"]) {
        if (!b.contains("name") || !nameMatches(b["name"].get<std::string>(), name)) continue;
        if (b.contains("error_occurred") && b["error_occurred"].get<bool>()) return std::nullopt;
        if (b.contains(counter) && b[counter].is_number()) return b[counter].get<double>();
    }
    return std::nullopt;
}

json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return json();
    try {
        return json::parse(in);
    } catch (const std::exception&) {
        return json();
    }
}

std::string formatValue(double v) {
    char buf[32];
    if (v >= 1000)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else if (v >= 10)
        std::snprintf(buf, sizeof buf, "%.1f", v);
    else
        std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// "<= 0.15" or ">= 250": true when the value meets it.
bool meets(const std::string& goal, double value, bool& understood) {
    std::istringstream in(goal);
    std::string op;
    double limit = 0;
    in >> op >> limit;
    understood = !in.fail();
    if (op == "<=") return value <= limit;
    if (op == "<") return value < limit;
    if (op == ">=") return value >= limit;
    if (op == ">") return value > limit;
    understood = false;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench-table GOALS.json RESULTS_DIR\n";
        return 2;
    }
    json goals = readJson(argv[1]);
    if (!goals.is_array()) {
        std::cerr << "bench-table: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string dir = argv[2];
    struct Row {
        std::string figure, value, goal, verdict;
    };
    std::vector<Row> rows;
    bool allMet = true;
    for (const auto& g : goals) {
        Row r;
        r.figure = g.value("figure", "?");
        const std::string unit = g.value("unit", "");
        json results = readJson(dir + "/" + g.value("bench", "") + ".json");
        const std::string name = g.value("name", "");
        auto v = counterOf(results, name, g.value("counter", ""));
        if (v && g.contains("minus")) {
            auto m = counterOf(results, g["minus"].value("name", ""), g["minus"].value("counter", ""));
            v = m ? std::optional<double>(*v - *m) : std::nullopt;
        }
        if (v && g.contains("over")) {
            auto d = counterOf(results, g["over"].value("name", ""), g["over"].value("counter", ""));
            v = d && *d > 0 ? std::optional<double>(*v / *d) : std::nullopt;
        }
        std::string tooFew;
        if (g.contains("samples")) {
            const double atLeast = g["samples"].value("at_least", 1.0);
            auto n = counterOf(results, name, g["samples"].value("counter", ""));
            if (!n || *n < atLeast || atLeast < 1)
                tooFew = "too few samples (" + (n ? formatValue(*n) : std::string("none")) + " of " +
                         formatValue(atLeast) + ")";
        }
        const bool hasGoal = g.contains("goal") && g["goal"].is_string();
        r.goal = hasGoal ? g["goal"].get<std::string>() + " " + unit : "(reported)";
        if (!v) {
            r.value = "-";
            r.verdict = results.is_null() ? "not run" : "missing";
            if (hasGoal) allMet = false;
        } else if (!tooFew.empty()) {
            r.value = formatValue(*v) + " " + unit;
            r.verdict = tooFew;
            if (hasGoal) allMet = false;
        } else {
            r.value = formatValue(*v) + " " + unit;
            if (!hasGoal) {
                r.verdict = "-";
            } else {
                bool understood = false;
                bool ok = meets(g["goal"].get<std::string>(), *v, understood);
                r.verdict = !understood ? "bad goal" : ok ? "yes" : "NO";
                if (!ok) allMet = false;
            }
        }
        rows.push_back(r);
    }
    std::size_t w[3] = {6, 5, 4};
    for (const auto& r : rows) {
        w[0] = std::max(w[0], r.figure.size());
        w[1] = std::max(w[1], r.value.size());
        w[2] = std::max(w[2], r.goal.size());
    }
    auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        std::printf("%-*s  %*s  %-*s  %s\n", int(w[0]), a.c_str(), int(w[1]), b.c_str(), int(w[2]), c.c_str(),
                    d.c_str());
    };
    std::printf("\n");
    line("figure", "value", "goal", "meets");
    line(std::string(w[0], '-'), std::string(w[1], '-'), std::string(w[2], '-'), "-----");
    for (const auto& r : rows) line(r.figure, r.value, r.goal, r.verdict);
    std::printf("\n%s\n", allMet ? "every goal met" : "some goals not met");
    return 0;
}
