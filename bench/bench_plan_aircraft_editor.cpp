// The plan-aircraft editor over a large plan: 100,000 flights (5 legs each),
// 2,000 plan aircraft and 8,000 installed aircraft. Opening (copies and both
// lists), Add missing of the 6,000 unused aircraft, deleting 100 aircraft with
// their flights, renumbering, and Cancel's restore, each beside a plain copy of
// the flights and plan aircraft (what the opening and the restore copy anyway),
// with wall time, CPU time and page faults.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchInterface.h"
#include "BenchUtil.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FSAircraft.h"

namespace {

void BuildTables() {
    gFSAircraft.clear();
    for (int i = 0; i < 8000; ++i) {
        tFSAircraft a;
        a.Title = "Installed Aircraft " + std::to_string(i);
        a.AtcType = "MAKER";
        a.AtcModel = "M" + std::to_string(i % 40);
        a.AtcAirline = "Airline" + std::to_string(i % 300);
        a.CruiseSpeed = 300 + i % 200;
        gFSAircraft.push_back(std::move(a));
    }
    gPlanAircraft.clear();
    for (int i = 0; i < 2000; ++i)
        gPlanAircraft.push_back({"AC#" + std::to_string(i + 1), "Installed Aircraft " + std::to_string(i * 4), "450", 0});
    gFlights.clear();
    gFlights.reserve(100000);
    for (int f = 0; f < 100000; ++f) {
        tFlight flight;
        flight.AircraftId = "AC#" + std::to_string(f % 2000 + 1);
        flight.Registration = "N" + std::to_string(f);
        flight.Percent = "50%";
        flight.Period = "24Hr";
        flight.FlightRules = "IFR";
        for (int l = 0; l < 5; ++l) {
            tLeg leg;
            leg.DepartureTime = "10:00:00";
            leg.ArrivalTime = "11:00:00";
            leg.FlightLevel = "350";
            leg.NumberMode = "F";
            leg.FlightNumber = "123";
            leg.Destination = "KAA" + std::to_string(l);
            flight.Legs.push_back(leg);
        }
        gFlights.push_back(std::move(flight));
    }
}

}  // namespace

int main() {
    // The delete's question is answered Yes and its count of the flights it
    // removed OK, the renumbering's input box with a number no aircraft has;
    // any other message fails the run.
    ExpectedPrompts& prompts = DefaultBenchInterface().Prompts;
    prompts.Expect("Are you sure to delete the selected aircraft and all assigned flights?", MsgResult::vbYes);
    prompts.Expect(" flights removed.", MsgResult::vbOK);
    BuildTables();
    // The opening copies the flights and the plan aircraft before it lists
    // them, and Cancel puts the copies back: a plain copy of the same tables is
    // their like baseline, and the edits are printed beside it too.
    const UsageBaseline copy{"a plain copy of the same flights and plan aircraft", BestUsage(3, [] {
                                 std::vector<tFlight> flights = gFlights;
                                 std::vector<tPlanAircraft> aircraft = gPlanAircraft;
                             })};
    const std::string plan = "100,000 flights, 2,000 plan and 8,000 installed aircraft";

    modPlanAircraftEdit::PlanAircraftSession session;
    ReportUsage("open (copies and both lists)", BestUsage(3, [&] { session.Open(); }), copy);

    std::vector<int32_t> listOrder(session.InstalledRows().size());
    for (size_t i = 0; i < listOrder.size(); ++i) listOrder[i] = static_cast<int32_t>(i);
    ReportUsage("add missing (6,000 aircraft; " + plan + ")", Measure([&] { session.AddMissing(listOrder); }), copy);
    std::printf("plan aircraft after add missing: %zu\n", gPlanAircraft.size());

    std::vector<int32_t> selected;
    for (int32_t r = 0; r < 100; ++r) selected.push_back(r * 7);
    ReportUsage("delete 100 aircraft with their flights", Measure([&] { session.Delete(selected); }), copy);

    prompts.ExpectInput(modPlanAircraftEdit::kNumberPrompt, "99999");
    ReportUsage("renumber one aircraft", Measure([&] { session.Renumber(0); }), copy);
    ReportUsage("cancel (restore the copies)", Measure([&] { session.Cancel(); }), copy);
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    return BoundsExitStatus();
}
