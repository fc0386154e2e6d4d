// Class choices of the installed-aircraft editor as random sequences over the
// shipped class table and a generated install, each step compared with a
// model of the class table and of every aircraft's class; whenever every
// aircraft is back in the class it had at the opening, the table is the one
// read and Save leaves KLOD_AC.CFG byte for byte as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AircraftEditFixtures.h"
#include "AircraftFixtures.h"
#include "ScriptedUserInterface.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/model/ClassTable.h"
#include "core/util/Numbers.h"

namespace fs = std::filesystem;
using namespace AircraftEdit;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One entry of the model: where it was read and where it is now.
struct ModelEntry {
    int32_t OriginClass = 0;
    size_t OriginIndex = 0;
    tClassEntry Values;  // as read
    int32_t Class = 0;   // now
    int64_t Arrived = 0; // when it came into a class it was not read in
};

// The class table as the editor should hold it: the entries read in a class
// and still in it at their places, then those that came from elsewhere in the
// order they came; an entry read from a "Not Used" line is its id alone
// outside "Not Used"; every other entry keeps the values it was read with.
struct TableModel {
    std::vector<ModelEntry> Entries;
    int64_t Clock = 0;

    explicit TableModel(const tClassTable& read) {
        for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
            for (size_t k = 0; k < read.List(c).size(); ++k) Entries.push_back({c, k, read.List(c)[k], c, 0});
    }

    // The model's entries of class c in list order (indices into Entries).
    std::vector<size_t> ListOf(int32_t c) const {
        std::vector<size_t> home, came;
        for (size_t n = 0; n < Entries.size(); ++n) {
            if (Entries[n].Class != c) continue;
            (Entries[n].OriginClass == c ? home : came).push_back(n);
        }
        std::sort(home.begin(), home.end(),
                  [&](size_t a, size_t b) { return Entries[a].OriginIndex < Entries[b].OriginIndex; });
        std::sort(came.begin(), came.end(),
                  [&](size_t a, size_t b) { return Entries[a].Arrived < Entries[b].Arrived; });
        home.insert(home.end(), came.begin(), came.end());
        return home;
    }

    tClassEntry ValuesOf(const ModelEntry& e) const {
        if (e.OriginClass == AircraftClass::NotUsed && e.Class != AircraftClass::NotUsed)
            return tClassEntry::IdLine(e.Values.Id);
        return e.Values;
    }

    tClassTable Table() const {
        tClassTable t;
        for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
            for (size_t n : ListOf(c)) t.List(c).push_back(ValuesOf(Entries[n]));
        return t;
    }

    // The entry that classes a key (an index into Entries), none when no id
    // occurs in it: classes Micro Prop to Huge Jet, then Not Used.
    std::optional<size_t> Match(const std::string& key) const {
        const std::string k = Lower(key);
        for (int32_t c : {2, 3, 4, 5, 6, 7, 8, 1})
            for (size_t n : ListOf(c))
                if (!Entries[n].Values.Id.empty() && k.find(Lower(Entries[n].Values.Id)) != std::string::npos)
                    return n;
        return std::nullopt;
    }
    int32_t ClassOf(const std::string& key) const {
        const auto n = Match(key);
        return n ? Entries[*n].Class : 0;
    }

    void MoveTo(size_t n, int32_t c) {
        Entries[n].Class = c;
        Entries[n].Arrived = ++Clock;
    }
};

// One variation of the generated install.
struct Aircraft {
    std::string Title;
    std::string Key;   // its ATC model
    std::string File;  // its folder
    bool Hidden = false;
};

// The first place where two tables differ, in words; empty when they are equal.
std::string TableDiff(const tClassTable& actual, const tClassTable& expected) {
    for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c) {
        const auto& a = actual.List(c);
        const auto& e = expected.List(c);
        for (size_t k = 0; k < std::max(a.size(), e.size()); ++k) {
            const std::string has = k < a.size() ? a[k].Id + (a[k].IsIdLine() ? "" : " (values)") : "nothing";
            const std::string wants = k < e.size() ? e[k].Id + (e[k].IsIdLine() ? "" : " (values)") : "nothing";
            if (k >= a.size() || k >= e.size() || !(a[k] == e[k]))
                return std::string(AircraftClass::Name(c)) + " entry " + std::to_string(k) + ": " + has +
                       ", expected " + wants;
        }
    }
    return {};
}

bool PlainId(const std::string& id) {
    if (id.empty() || id.size() > 20) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != ' ' && c != '/' && c != '.') return false;
    return id.front() != ' ' && id.back() != ' ';
}

class ClassMoveSequence : public ::testing::Test {
protected:
    // The shipped table and an install whose ATC models are ids of it: some
    // with values of their own, some of "Not Used", some holding the id of
    // an entry of another class too, two files sharing a model, hidden
    // variations beside some.
    void Build(std::mt19937_64& rng) {
        env.Program.CopyShipped();
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
        shipped = env.Program.Read("KLOD_AC.CFG");
        read = gClassTable;
        std::vector<std::pair<int32_t, std::string>> withValues, idOnly, notUsed, overlapping;
        std::vector<std::string> all;
        for (int32_t c = AircraftClass::First; c <= AircraftClass::Last; ++c)
            for (const tClassEntry& e : read.List(c)) {
                if (!PlainId(e.Id)) continue;
                all.push_back(e.Id);
                if (c == AircraftClass::NotUsed)
                    notUsed.emplace_back(c, e.Id);
                else
                    (e.IsIdLine() ? idOnly : withValues).emplace_back(c, e.Id);
            }
        // Keys that hold the id of another entry (of a class searched before
        // or after theirs): a move changes which one classes them.
        std::shuffle(all.begin(), all.end(), rng);
        for (size_t a = 0; a < all.size() && overlapping.size() < 6; ++a)
            for (size_t b = 0; b < 400 && b < all.size(); ++b)
                if (a != b && all[a].size() > all[b].size() &&
                    Lower(all[a]).find(Lower(all[b])) != std::string::npos) {
                    overlapping.emplace_back(0, all[a]);
                    break;
                }
        std::vector<std::string> keys;
        auto pick = [&](std::vector<std::pair<int32_t, std::string>>& from, size_t count) {
            std::shuffle(from.begin(), from.end(), rng);
            for (size_t k = 0; k < count && k < from.size(); ++k) keys.push_back(from[k].second);
        };
        pick(withValues, 6);
        pick(idOnly, 6);
        pick(notUsed, 3);
        pick(overlapping, 6);
        keys.push_back(keys.front());  // a second file with the same model
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string file = "Gen" + std::to_string(k);
            const std::string title = "Gen " + std::to_string(k) + " " + keys[k];
            const bool hidden = k % 3 == 0;
            std::string cfg = "[fltsim.0]\r\ntitle=" + title + "\r\n";
            if (hidden) cfg += "[fltsim.1]\r\ntitle=~" + title + " hidden\r\n";
            cfg += "[General]\r\natc_model=" + keys[k] + "\r\n";
            AircraftFixtures::WriteFile(env.Aircraft(file + "/aircraft.cfg"), cfg);
        }
        ASSERT_TRUE(session.Open());
        for (const tFSAircraft& r : gFSAircraft) {
            first.push_back(r.ClassIndex);
            file.push_back(r.CfgPath.parent_path().filename().string());
        }
    }

    // Every record's class against the model's table.
    void ExpectClassesOf(const TableModel& model) {
        for (size_t j = 0; j < gFSAircraft.size(); ++j)
            EXPECT_EQ(gFSAircraft[j].ClassIndex, model.ClassOf(ClassKey(gFSAircraft[j]))) << gFSAircraft[j].Title;
    }

    bool AllBack() const {
        for (size_t j = 0; j < gFSAircraft.size(); ++j)
            if (gFSAircraft[j].ClassIndex != first[j]) return false;
        return true;
    }

    // One class choice for record i, with the questions the model foresees
    // answered by `yes`; the model follows what Yes does.
    void Choose(TableModel& model, int32_t i, int32_t target, bool yes) {
        const tFSAircraft& r = gFSAircraft[static_cast<size_t>(i)];
        const std::string key = ClassKey(r);
        const int32_t now = model.ClassOf(key);
        ASSERT_EQ(r.ClassIndex, now);
        if (target == now || target < 1 || target > 8) {
            EXPECT_FALSE(session.SetClass(i, target));
            return;
        }
        if (now == 0) {
            // The name of a new entry is asked for; Cancel makes none.
            ui.ExpectInput(std::nullopt);
            EXPECT_TRUE(session.SetClass(i, target));
            ui.VerifyAllMet();
            return;
        }
        TableModel after = model;
        std::string question;
        bool takenBack = false;
        if (target == first[static_cast<size_t>(i)]) {
            // The class of the opening: every entry found in the key that
            // stands outside its own class goes home.
            for (ModelEntry& e : after.Entries)
                if (e.Class != e.OriginClass && !e.Values.Id.empty() &&
                    Lower(key).find(Lower(e.Values.Id)) != std::string::npos)
                    e.Class = e.OriginClass, takenBack = true;
            takenBack = takenBack && after.ClassOf(key) == target;
            if (takenBack) question = "Back in " + ClassName(target) + ", '" + r.Title + "' takes back ";
            else after = model;
        }
        if (!takenBack) {
            const size_t n = *model.Match(key);
            const std::string& id = model.Entries[n].Values.Id;
            if (modConfig::ClassEntryIdFaultOf(id, target) != modConfig::ClassEntryIdFault::None) {
                ui.ExpectMessage("The class entry '" + id + "' was not moved to*");
                EXPECT_FALSE(session.SetClass(i, target));
                ui.VerifyAllMet();
                return;
            }
            if (target == model.Entries[n].OriginClass)
                after.Entries[n].Class = target;
            else
                after.MoveTo(n, target);
            if (after.ClassOf(key) != target &&
                (after.ClassOf(key) == now || after.ClassOf(key) == first[static_cast<size_t>(i)])) {
                // It would only hide behind another entry: said, not moved.
                ++counts.Stays;
                ui.ExpectMessage("The class entry '" + id + "' was not moved to " + ClassName(target) + ": the*");
                EXPECT_FALSE(session.SetClass(i, target));
                ui.VerifyAllMet();
                return;
            }
            question = "The class entry '" + id + "' of " + ClassName(now) + ", which gives '" + r.Title +
                       "' its class, ";
        }
        // Asked when aircraft of other files change class, or (a move) when
        // the aircraft would not take the class chosen.
        bool ask = !takenBack && after.ClassOf(key) != target;
        for (size_t j = 0; j < gFSAircraft.size() && !ask; ++j) {
            const tFSAircraft& o = gFSAircraft[j];
            if (file[j] == file[static_cast<size_t>(i)] || o.ClassIndex == 0) continue;
            ask = after.ClassOf(ClassKey(o)) != o.ClassIndex;
        }
        ++(takenBack ? counts.TakenBack : counts.Moved);
        if (ask) ++(after.ClassOf(key) != target ? counts.Landing : counts.Asked);
        if (ask)
            ui.ExpectMessageStyle(question + "*", MsgStyle::vbYesNo | MsgStyle::vbQuestion,
                                  yes ? MsgResult::vbYes : MsgResult::vbNo);
        const bool made = !ask || yes;
        EXPECT_EQ(session.SetClass(i, target), made);
        ui.VerifyAllMet();
        if (made) model = after;
    }

    AircraftEditEnv env;
    ScriptedUserInterface ui;
    FSAircraftEditSession session;
    std::string shipped;
    tClassTable read;
    std::vector<int32_t> first;
    std::vector<std::string> file;
    struct {
        int32_t Moved = 0, TakenBack = 0, Asked = 0, Landing = 0, Stays = 0, AllBack = 0;
    } counts;
};

TEST_F(ClassMoveSequence, ClassesChosenAndTakenBackLeaveTheTableAndTheFileAsTheyWere) {
    for (const uint64_t seed : {20261214u, 7u, 4242u}) {
        const std::string trace = "seed " + std::to_string(seed);
        SCOPED_TRACE(trace);
        std::cout << "[ ClassMoveSequence ] " << trace << "\n";
        std::mt19937_64 rng(seed);
        ASSERT_NO_FATAL_FAILURE(Build(rng));
        TableModel model(read);
        TableModel snapshot = model;
        ASSERT_EQ(TableDiff(gClassTable, model.Table()), "");
        const std::vector<int32_t>& listed = session.Listed();
        int32_t savedAllBack = 0;
        auto check = [&](const std::string& step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(TableDiff(gClassTable, model.Table()), "");
            ExpectClassesOf(model);
            if (AllBack()) {
                ++counts.AllBack;
                ASSERT_EQ(TableDiff(gClassTable, read), "");
                // Not every time: the file is the shipped one whenever saved here.
                if (session.Modified() && rng() % 3 == 0) {
                    ASSERT_TRUE(session.Save());
                    ASSERT_TRUE(env.Program.Read("KLOD_AC.CFG") == shipped) << "KLOD_AC.CFG changed";
                    snapshot = model;
                    ++savedAllBack;
                }
            }
        };
        for (int step = 0; step < 250 && !HasFatalFailure(); ++step) {
            const int32_t i = listed[rng() % listed.size()];
            const int32_t shown = gFSAircraft[static_cast<size_t>(i)].ClassIndex;
            const uint64_t kind = rng() % 20;
            std::string what = "step " + std::to_string(step) + ": '" + gFSAircraft[static_cast<size_t>(i)].Title + "' ";
            if (kind == 0) {
                session.Undo();
                model = snapshot;
                what += "Undo";
            } else {
                // A class picked from the list, or one arrow key or wheel
                // notch from the class shown ("Unknown" above "Not Used" puts
                // the box back and changes nothing).
                int32_t target = kind < 10 ? static_cast<int32_t>(1 + rng() % 8) : shown + (kind % 2 ? -1 : 1);
                target = std::clamp(target, 0, 8);
                what += "to " + std::to_string(target);
                const bool yes = rng() % 5 < 3;
                SCOPED_TRACE(what);
                if (target >= 1) {
                    ASSERT_NO_FATAL_FAILURE(Choose(model, i, target, yes));
                }
            }
            check(what);
        }
        // Every aircraft chosen back into its class of the opening, until all are.
        for (int round = 0; round < 12 && !AllBack() && !HasFatalFailure(); ++round)
            for (const int32_t i : listed)
                if (gFSAircraft[static_cast<size_t>(i)].ClassIndex != first[static_cast<size_t>(i)]) {
                    SCOPED_TRACE("back: '" + gFSAircraft[static_cast<size_t>(i)].Title + "'");
                    ASSERT_NO_FATAL_FAILURE(Choose(model, i, first[static_cast<size_t>(i)], true));
                    check("back");
                }
        ASSERT_TRUE(AllBack());
        EXPECT_EQ(TableDiff(gClassTable, read), "");
        ASSERT_TRUE(session.Save());
        EXPECT_TRUE(env.Program.Read("KLOD_AC.CFG") == shipped) << "KLOD_AC.CFG changed";
        std::cout << "[ ClassMoveSequence ] " << trace << ": " << counts.Moved << " moves, " << counts.TakenBack
                  << " taken back, " << counts.Asked << " asked about other aircraft, " << counts.Landing
                  << " about the class the aircraft would take, " << counts.Stays << " refused (the entry would only hide), "
                  << counts.AllBack << " times every aircraft back, saved " << savedAllBack + 1 << " times\n";
        counts = {};
        first.clear();
        file.clear();
    }
}

}  // namespace
