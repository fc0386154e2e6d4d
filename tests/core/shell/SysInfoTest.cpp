/*
 * Checks how the system-information program is located from settings values and how GetKeyValue
 * reads the root it is given. The fixture installs an in-memory store and hands out file-exists
 * predicates that record each path they are asked about, so a test can see which candidate paths
 * were checked. Lookups are also checked not to create values.
 */
#include <gtest/gtest.h>

#include "core/shell/SettingsStore.h"
#include "core/shell/SysInfo.h"

namespace {

class SysInfoTest : public ::testing::Test {
protected:
    void SetUp() override { SetSettingsStore(&store); }
    void TearDown() override { SetSettingsStore(nullptr); }
    MemorySettingsStore store;
    // Every path passed to an Exists predicate, in call order.
    std::vector<std::string> asked;
    // Returns a predicate that logs its argument and always gives `answer`, whatever the path.
    std::function<bool(const std::string&)> Exists(bool answer) {
        return [this, answer](const std::string& p) {
            asked.push_back(p);
            return answer;
        };
    }
};

TEST_F(SysInfoTest, NeitherKeyMeansUnavailable) {
    // With neither value stored, no path is found even when every file is reported as present.
    // GetKeyValue returns false and empties `value`, overwriting the "x" it held.
    EXPECT_FALSE(modSysInfo::FindSystemInfoProgram(Exists(true)).has_value());
    std::string value = "x";
    EXPECT_FALSE(modSysInfo::GetKeyValue(modSysInfo::HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
    EXPECT_EQ(value, "");
}

TEST_F(SysInfoTest, ThePathValueComesFirst) {
    store.SetMachine("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "C:\\Tools\\msinfo32.exe");
    store.SetMachine("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", "/other");
    // The PATH value is returned although the predicate reports no file, so this value is not
    // checked for existence.
    EXPECT_EQ(modSysInfo::FindSystemInfoProgram(Exists(false)), "C:\\Tools\\msinfo32.exe");
}

// The folder value is joined with "/MSINFO32.EXE", and that single path is checked. It counts only
// when the file exists.
TEST_F(SysInfoTest, TheFolderValueCountsOnlyWhenTheProgramIsThere) {
    store.SetMachine("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", "/opt/msinfo");
    EXPECT_FALSE(modSysInfo::FindSystemInfoProgram(Exists(false)).has_value());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "/opt/msinfo/MSINFO32.EXE");
    EXPECT_EQ(modSysInfo::FindSystemInfoProgram(Exists(true)), "/opt/msinfo/MSINFO32.EXE");
}

TEST_F(SysInfoTest, GetKeyValueReadsTheRootItIsGiven) {
    store.SetMachine("SOFTWARE\\A", "V", "machine");
    store.SetUser("SOFTWARE\\A", "V", "user");
    std::string value;
    EXPECT_TRUE(modSysInfo::GetKeyValue(modSysInfo::HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\A", "V", value));
    EXPECT_EQ(value, "machine");
    EXPECT_TRUE(modSysInfo::GetKeyValue(modSysInfo::HKEY_CURRENT_USER_ROOT, "SOFTWARE\\A", "V", value));
    EXPECT_EQ(value, "user");
}

// Even with a predicate that finds every file, nothing is written to the user side of the store.
TEST_F(SysInfoTest, LookingUpCreatesNothing) {
    modSysInfo::FindSystemInfoProgram(Exists(true));
    EXPECT_TRUE(store.UserValues().empty());
}

}  // namespace
