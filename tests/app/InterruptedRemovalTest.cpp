// Del and F7 cut short by a kill at each step of a removal, trash on and
// off, held at that very call by the call hooks: the next start leaves
// nothing under a hidden name, removes what was still the row's file and
// puts anything else back. A move back that fails is said in a box and at
// the end; where renames can't refuse to replace, a hard link stands in.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppFixture.h"
#include "support/CallHookSettings.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

namespace {

class Removals : public AppFixture {
public:
    // NOTES.TXT in TREE/A and TREE/B, its tables built; A's row is first.
    Removals() {
        file("TREE/A/NOTES.TXT", "listed");
        file("TREE/B/NOTES.TXT", "listed");
        file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
        built = run("Esc").exitStatus == 0;
    }
    std::string trash() const { return drive() + "/data/Trash"; }
    testsupport::Environment withTrash(bool on) const {
        return {{"TWINHUNT_TRASH", on ? "on" : "off"}, {"XDG_DATA_HOME", drive() + "/data"}};
    }
    // Every name that begins as a removal's hidden names and records do.
    std::vector<std::string> hiddenNames() const {
        std::vector<std::string> hidden;
        for (const char* directory : {"TREE/A", "TREE/B", "HOME"})
            for (const auto& entry : std::filesystem::directory_iterator(host(directory)))
                if (entry.path().filename().string().starts_with(".twinhunt-")) hidden.push_back(entry.path());
        return hidden;
    }
    // The info files of the trash whose file isn't there.
    std::vector<std::string> unfiledTrashInfo() const {
        std::vector<std::string> unfiled;
        if (!fileExists(trash() + "/info")) return unfiled;
        for (const auto& entry : std::filesystem::directory_iterator(trash() + "/info")) {
            const std::string name = entry.path().filename();
            if (!fileExists(trash() + "/files/" + name.substr(0, name.size() - 10))) unfiled.push_back(name);
        }
        return unfiled;
    }
    // Del on A's row (or F7 over both rows) killed where the call hooks hold
    // it, after an editor saved A's file anew by rename just before its move
    // aside when asked; false when the run ended before it got there.
    bool killAt(bool purge, bool trashOn, const std::string& heldAt, bool editorSaves) {
        testsupport::Environment environment = withTrash(trashOn);
        for (const auto& variable : testsupport::preloadedCallHooks()) environment.push_back(variable);
        const std::string swapGoes = drive() + "/go-swap";
        const std::string killGoes = drive() + "/go-kill";
        std::string holds = testsupport::holdSetting(heldAt, killGoes);
        if (editorSaves) holds = testsupport::holdSetting("renameat:NOTES.TXT", swapGoes) + "|" + holds;
        environment.emplace_back("CALLHOOK_HOLD", holds);
        const pid_t child = start(purge ? "Space Down Space F7 y Esc" : "Del Esc", {}, environment);
        if (child <= 0) return false;
        bool reached = true;
        if (editorSaves) {
            const std::string pathA = host("TREE/A/NOTES.TXT");
            testsupport::writeFile(pathA + ".new", "edited");
            reached = waitUntilHeld(child, swapGoes) && rename((pathA + ".new").c_str(), pathA.c_str()) == 0;
            testsupport::writeFile(swapGoes, "");
        }
        reached = reached && waitUntilHeld(child, killGoes);
        // A run still held is ended all the same.
        kill(child);
        return reached;
    }
    bool built = false;
};

} // namespace

TEST(InterruptedRemovals, AKillAtAnyStepLeavesNothingHiddenAfterTheNextStart) {
    struct Step {
        const char* name;
        const char* heldAt;  // the call the run is killed in (CALLHOOK_HOLD)
        bool editorSaves;    // an editor saves A's file by rename just before its move aside
        int trash;           // 0 off, 1 on, -1 either
        const char* leftInA; // "" when A's file is gone
        bool trashedA;       // A's file is in the trash afterwards (with the trash on)
    };
    const Step steps[] = {
        {"before the move aside", "renameat:NOTES.TXT", false, -1, "listed", false},
        {"after the move aside and the check", "unlinkat:.twinhunt-*.del", false, 0, "", false},
        {"after the move aside and the check", "openat:NOTES.TXT.trashinfo", false, 1, "", true},
        {"with the trash entry written", "renameat:.twinhunt-*.del", false, 1, "", true},
        {"after the removal", "unlinkat:.twinhunt-*.removals", false, -1, "", true},
        {"during the move back", "renameat:.twinhunt-*.del", true, -1, "edited", false},
    };
    for (const bool purge : {false, true}) {
        for (const bool trashOn : {false, true}) {
            for (const Step& step : steps) {
                if (step.trash != -1 && step.trash != (trashOn ? 1 : 0)) continue;
                const std::string label = std::string(purge ? "F7 " : "Del ") + step.name +
                                          (trashOn ? ", trash on" : ", trash off");
                Removals fixture;
                ASSERT_TRUE(fixture.built) << label;
                const std::string pathA = fixture.host("TREE/A/NOTES.TXT");
                ASSERT_TRUE(fixture.killAt(purge, trashOn, step.heldAt, step.editorSaves)) << label << ": never reached";

                const RunResult after = fixture.run("Esc", {}, fixture.withTrash(false));
                EXPECT_EQ(after.exitStatus, 0) << label << ": " << after.standardError;
                EXPECT_EQ(after.standardError, "") << label;
                EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{}) << label;
                if (step.leftInA[0] == '\0') {
                    EXPECT_FALSE(fileExists(pathA)) << label;
                } else {
                    EXPECT_EQ(readFile(pathA), step.leftInA) << label;
                }
                // A purge killed after its last removal had removed B's file too.
                const bool bGone = purge && std::string(step.name) == "after the removal";
                EXPECT_EQ(fileExists(fixture.host("TREE/B/NOTES.TXT")), !bGone) << label;
                if (trashOn) {
                    EXPECT_EQ(fileExists(fixture.trash() + "/files/NOTES.TXT"), step.trashedA) << label;
                    EXPECT_EQ(fixture.unfiledTrashInfo(), std::vector<std::string>{}) << label;
                    EXPECT_FALSE(fileExists(fixture.trash() + "/files/NOTES.2.TXT") && !bGone) << label;
                }
            }
        }
    }
}

TEST(InterruptedRemovals, AnInfoFileKilledBeforeItsTextIsNotLeftInTheTrash) {
    // Killed between making the info file and writing it: the info file is
    // empty, and the next start's move to the trash takes its name all the same.
    for (const bool purge : {false, true}) {
        Removals fixture;
        ASSERT_TRUE(fixture.built);
        ASSERT_TRUE(fixture.killAt(purge, true, "renameat:.twinhunt-*.del", false));
        const std::string info = fixture.trash() + "/info/NOTES.TXT.trashinfo";
        ASSERT_TRUE(fileExists(info)) << purge;
        testsupport::writeFile(info, "");

        const RunResult after = fixture.run("Esc", {}, fixture.withTrash(false));
        EXPECT_EQ(after.exitStatus, 0) << purge << ": " << after.standardError;
        EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{}) << purge;
        EXPECT_EQ(readFile(fixture.trash() + "/files/NOTES.TXT"), "listed") << purge;
        EXPECT_EQ(fixture.unfiledTrashInfo(), std::vector<std::string>{}) << purge;
    }
}

TEST(InterruptedRemovals, WithoutLocksTheRecordStillStandsForTheRun) {
    // A program directory on a file system without locks (ENOLCK): Del goes
    // on with its record unlocked, and a start finishes a killed one.
    for (const bool killed : {false, true}) {
        Removals fixture;
        ASSERT_TRUE(fixture.built) << killed;
        testsupport::Environment environment = testsupport::preloadedCallHooks();
        environment.emplace_back("CALLHOOK_NO_LOCKS", "1");
        if (killed) {
            testsupport::Environment held = environment;
            const std::string go = fixture.drive() + "/go-kill";
            held.emplace_back("CALLHOOK_HOLD", testsupport::holdSetting("unlinkat:.twinhunt-*.del", go));
            const pid_t child = fixture.start("Del Esc", {}, held);
            ASSERT_GT(child, 0);
            ASSERT_TRUE(Removals::waitUntilHeld(child, go));
            Removals::kill(child);
        }
        const RunResult result = fixture.run(killed ? "Esc" : "Del Esc", {}, environment);
        EXPECT_EQ(result.exitStatus, 0) << killed << ": " << result.standardError;
        EXPECT_FALSE(fileExists(fixture.host("TREE/A/NOTES.TXT"))) << killed;
        EXPECT_TRUE(fileExists(fixture.host("TREE/B/NOTES.TXT"))) << killed;
        EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{}) << killed;
    }
}

TEST(InterruptedRemovals, AFileWhoseNameWasTakenComesBackUnderAnotherAndTheEndSaysSo) {
    Removals fixture;
    ASSERT_TRUE(fixture.built);
    ASSERT_TRUE(fixture.killAt(false, false, "renameat:.twinhunt-*.del", true));
    // Meanwhile a file took the name, and another the first other name.
    fixture.file("TREE/A/NOTES.TXT", "new");
    fixture.file("TREE/A/NOTES~1.TXT", "newer");
    const RunResult after = fixture.run("Esc");
    EXPECT_EQ(after.exitStatus, 0) << after.standardError;
    EXPECT_EQ(readFile(fixture.host("TREE/A/NOTES~2.TXT")), "edited");
    EXPECT_EQ(readFile(fixture.host("TREE/A/NOTES.TXT")), "new");
    EXPECT_EQ(after.standardError, "twinhunt: a removal cut short left files under other names, their own being "
                                   "taken: " + fixture.host("TREE/A/NOTES.TXT") + " is back as " +
                                       fixture.host("TREE/A/NOTES~2.TXT") + "\n");
    EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{});
}

TEST(InterruptedRemovals, AMoveBackThatFailsIsToldInABoxAndAtTheEnd) {
    // With the trash on and the hidden name unable to move (a directory made
    // read-only, as far as renames go), the file can neither go to the trash
    // nor back: both names are shown, the next start finishes the removal.
    struct Case {
        const char* name;
        const char* keys;
        int boxes; // of a hidden file
    };
    const Case cases[] = {
        {"Del", "Del Enter Esc", 1},
        // Esc on the first box skips the second, and the last box counts it.
        {"F7, Esc on the first box", "Space Down Space F7 y Esc Enter Esc", 1},
        {"F7", "Space Down Space F7 y Enter Enter Esc", 2},
    };
    for (const Case& c : cases) {
        Removals fixture;
        ASSERT_TRUE(fixture.built) << c.name;
        testsupport::Environment environment = fixture.withTrash(true);
        for (const auto& variable : testsupport::preloadedCallHooks()) environment.push_back(variable);
        environment.emplace_back("CALLHOOK_FAIL_RENAME", ".twinhunt-*.del");
        const RunResult result = fixture.run(c.keys, {}, environment);
        EXPECT_EQ(result.exitStatus, 0) << c.name << ": " << result.standardError;
        EXPECT_TRUE(result.anyScreenContains("File Left Under a Hidden Name:")) << c.name;
        EXPECT_TRUE(result.anyScreenContains("-0.del")) << c.name;
        EXPECT_EQ(result.anyScreenContains("-1.del"), c.boxes == 2) << c.name;
        EXPECT_EQ(result.anyScreenContains("1 more file couldn't be deleted"), std::string(c.keys).find("F7 y Esc") !=
                                                                                     std::string::npos)
            << c.name;
        const std::string pathA = fixture.host("TREE/A/NOTES.TXT");
        EXPECT_NE(result.standardError.find("couldn't move back what it had moved aside: " + pathA + " lies as "),
                  std::string::npos)
            << c.name << ": " << result.standardError;
        EXPECT_FALSE(fileExists(pathA)) << c.name;

        const RunResult after = fixture.run("Esc", {}, fixture.withTrash(false));
        EXPECT_EQ(after.exitStatus, 0) << c.name << ": " << after.standardError;
        EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(readFile(fixture.trash() + "/files/NOTES.TXT"), "listed") << c.name;
        EXPECT_EQ(fixture.unfiledTrashInfo(), std::vector<std::string>{}) << c.name;
    }
}

TEST(InterruptedRemovals, WithoutRenameNoReplaceAHardLinkMovesFilesAside) {
    struct Case {
        const char* name;
        testsupport::Environment hooks;
        bool removed;
    };
    const Case cases[] = {
        {"no RENAME_NOREPLACE", {{"CALLHOOK_NO_NOREPLACE", "1"}}, true},
        {"no RENAME_NOREPLACE and no hard links", {{"CALLHOOK_NO_NOREPLACE", "1"}, {"CALLHOOK_NO_LINK", "1"}}, false},
    };
    for (const Case& c : cases) {
        Removals fixture;
        ASSERT_TRUE(fixture.built) << c.name;
        testsupport::Environment environment = testsupport::preloadedCallHooks();
        environment.insert(environment.end(), c.hooks.begin(), c.hooks.end());
        const RunResult result =
            fixture.run(c.removed ? "Space Down Space F7 y Esc" : "Space Down Space F7 y Enter Enter Esc", {}, environment);
        EXPECT_EQ(result.exitStatus, 0) << c.name << ": " << result.standardError;
        EXPECT_EQ(result.anyScreenContains("Unable to Delete File:"), !c.removed) << c.name;
        for (const char* side : {"TREE/A/NOTES.TXT", "TREE/B/NOTES.TXT"})
            EXPECT_EQ(fileExists(fixture.host(side)), !c.removed) << c.name << " " << side;
        EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{}) << c.name;
    }
}

TEST(InterruptedRemovals, DelLeavesARowWhoseFileAnEditorSavedAnew) {
    Removals fixture;
    ASSERT_TRUE(fixture.built);
    const std::string pathA = fixture.host("TREE/A/NOTES.TXT");
    testsupport::writeFile(pathA + ".new", "edited");
    ASSERT_EQ(rename((pathA + ".new").c_str(), pathA.c_str()), 0);
    // Del says nothing: the one key left ends the run.
    const RunResult result = fixture.run("Del Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(pathA), "edited");
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX")[13], 0);
}

TEST(InterruptedRemovals, F9FindsARecordThatAppearedAndFinishesIt) {
    Removals fixture;
    ASSERT_TRUE(fixture.built);
    ASSERT_TRUE(fixture.killAt(false, false, "unlinkat:.twinhunt-*.del", false));
    // The record is kept from the next start, and handed back while it runs,
    // by the viewer (which stands in for another program).
    std::string record;
    for (const std::string& path : fixture.hiddenNames())
        if (path.ends_with(".removals")) record = path;
    ASSERT_FALSE(record.empty());
    const std::string kept = fixture.drive() + "/kept.removals";
    ASSERT_EQ(rename(record.c_str(), kept.c_str()), 0);
    testsupport::makeDirectories(fixture.host("BIN"));
    // The default viewer is the user's pager.
    fixture.script("BIN/view", "mv '" + kept + "' '" + record + "'\n");
    // B's row is viewed (A's file is hidden); a third copy keeps F9's tables.
    fixture.file("TREE/C/NOTES.TXT", "listed");
    const RunResult result = fixture.run("Down Enter F9 Esc", {}, {{"PAGER", fixture.host("BIN/view")}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_FALSE(fileExists(kept));
    EXPECT_EQ(fixture.hiddenNames(), std::vector<std::string>{});
    EXPECT_FALSE(fileExists(fixture.host("TREE/A/NOTES.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/B/NOTES.TXT")));
}
