// The backend records' JSON form: field order, nulls, lenient keys and strict values.
#include "framework/update/UpdateBindAccountData.h"
#include "framework/update/UpdateBindTeamData.h"
#include "framework/update/UpdateCode.h"
#include "framework/update/UpdateData.h"

#include <gtest/gtest.h>

namespace {

using namespace Kestrel::Framework::Update;

// Whole strings are compared, so a renamed, reordered or added field fails here, and so does any
// whitespace. Integer fields start at 0, while absent texts and absent nested records are written
// as null instead of being left out.
TEST(RecordJsonTest, AnEmptyRecordWritesEveryFieldInOrderWithNullsForTexts) {
    EXPECT_EQ(UpdateBindAccountData{}.ToJson(), R"({"code":0,"bannerLife":0,"rvInterval":0,"account":null})");
    EXPECT_EQ(
        Team{}.ToJson(),
        R"({"id":null,"channel":null,"team":null,"invitationCode":null,"remark":null,"realnameAuth":null,)"
        R"("adEnable":null})");
    EXPECT_EQ(
        UpdateData{}.ToJson(),
        R"({"id":null,"sutype":0,"must":null,"app":null,"notice":null,"invitationCode":null,)"
        R"("realnameAuth":null,"adEnable":null,"approvalVersion":0,"version":null,"reuseVersion":0,)"
        R"("channel":null,"bannerInterval":0,"bannerIntervalOffline":0,"jumpURL":null,"restartApp":null,)"
        R"("code":0,"msg":null})");
    EXPECT_EQ(InviationCode{}.ToJson(),
              R"({"id":null,"invitationCode":null,"appType":null,"appID":null,"rewardVideoSlots":null,)"
              R"("feedSlots":null,"interSlots":null,"splashSlots":null,"bannerSlots":null,"remark":null,)"
              R"("channel":null,"lowerLimit":0,"upperLimit":0})");
}

TEST(RecordJsonTest, AnEmptyTextStaysEmptyAndIsNotNull) {
    Account account;
    // A text set to "" is present, unlike the untouched id and channel, so the writer must tell
    // "no value" from "empty value" and not test only for length.
    account.account = "";
    EXPECT_EQ(account.ToJson(), R"({"id":null,"channel":null,"account":"","invitationCode":null,"state":0})");
}

// The comparison covers the whole record, so fields left unset must come back unset too. The
// ampersand and the comma check that such characters stay part of one text, whatever form the
// writer gives them.
TEST(RecordJsonTest, ARecordSurvivesWritingAndReadingBack) {
    UpdateBindAccountData record;
    record.code = 0;
    record.bannerLife = 1800;
    record.rvInterval = 30;
    // A nested record starts absent, so it has to be assigned before its fields are reached
    // through the arrow. The same goes for invitationCode inside the account.
    record.account = Account{};
    record.account->account = "tom & jerry";
    record.account->state = 2;
    record.account->invitationCode = InviationCode{};
    record.account->invitationCode->invitationCode = "TEST";
    record.account->invitationCode->rewardVideoSlots = "a,b";
    record.account->invitationCode->lowerLimit = 3;
    EXPECT_EQ(UpdateBindAccountData::FromJson(record.ToJson()), record);
}

TEST(RecordJsonTest, KeysMatchIgnoringLetterCaseAndUnknownOrMissingOnesAreHarmless) {
    // The keys differ in case from the written form both at the top level and inside the nested
    // team, so lenient matching has to work at each level. The unknown key holds an array, so
    // skipping it must cope with more than plain values.
    const auto record =
        UpdateBindTeamData::FromJson(R"({"CODE":2,"extra":[1,2],"Team":{"TEAM":"t-1","adenable":"1"}})");
    EXPECT_EQ(record.code, 2);
    // This has to be an ASSERT, because the lines after it reach into team and must not run when
    // it is absent.
    ASSERT_TRUE(record.team);
    EXPECT_EQ(record.team->team, std::optional<std::string>("t-1"));
    EXPECT_EQ(record.team->adEnable, std::optional<std::string>("1"));
    EXPECT_EQ(record.team->id, std::nullopt) << "missing keys leave the field empty";
}

TEST(RecordJsonTest, AnExactKeyWinsOverOneThatDiffersInCase) {
    // The inexact key comes first, so a reader that stopped at the first match ignoring case would
    // return 5.
    EXPECT_EQ(UpdateCode::FromJson(R"({"Code":5,"code":1})").code, 1);
}

TEST(RecordJsonTest, NumbersAndDecimalTextsConvertBetweenTextAndIntegerFields) {
    // Conversion runs both ways: the number 12 becomes the text "12" in a text field, and the text
    // "1" becomes 1 in an integer field. The blanks around " -3 " must not stop it from being read
    // as -3.
    const auto record =
        UpdateData::FromJson(R"({"version":12,"code":"1","approvalVersion":" -3 ","adEnable":1})");
    EXPECT_EQ(record.version, std::optional<std::string>("12"));
    EXPECT_EQ(record.code, 1);
    EXPECT_EQ(record.approvalVersion, -3);
    EXPECT_EQ(record.adEnable, std::optional<std::string>("1"));
}

// One body that must be rejected. The name becomes part of the generated test's name, so it may
// hold only letters and digits and must be unique in the list.
struct BadBody {
    std::string name;
    std::string body;
    // Looked up as a substring of the error message, so the rest of the wording may change without
    // breaking the test.
    std::string mentions;
};

class RecordJsonBadBodyTest : public testing::TestWithParam<BadBody> {};

// A try block is used because the message has to be inspected as well as the type. An exception of
// another type is not caught here, and the test framework reports it as a failure.
TEST_P(RecordJsonBadBodyTest, ThrowsNamingTheRecordOrField) {
    try {
        UpdateBindAccountData::FromJson(GetParam().body);
        // Reached only when reading raised nothing; without it, an accepted bad body would pass
        // silently.
        ADD_FAILURE() << "expected a RecordError for " << GetParam().body;
    } catch (const RecordError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

// The numeric cases sit where a careless conversion would go unnoticed. 4294967296 is 2 to the
// 32nd and would become 0 if cut to 32 bits, and 2147483648.0 is one more than the largest 32-bit
// integer but arrives as a double. For a wrong type inside a nested record the message must give
// the path, as in account.account. For the very long text it must state the length, 100000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RecordJsonBadBodyTest,
    testing::Values(BadBody{"NotJson", "<html>", "UpdateBindAccountData"},
                    BadBody{"NotAnObject", "[1]", "UpdateBindAccountData"},
                    BadBody{"IntOutOfRange", R"({"code":4294967296})", "UpdateBindAccountData.code"},
                    BadBody{"TextForInt", R"({"bannerLife":"lots"})", "bannerLife"},
                    BadBody{"RecordForText", R"({"account":{"account":{"x":1}}})", "account.account"},
                    BadBody{"TextForRecord", R"({"account":"abc"})", "account"},
                    BadBody{"FractionForInt", R"({"rvInterval":1.5})", "rvInterval"},
                    // Found by fuzzing: an integer past 64 bits is a double to the JSON reader,
                    // and converting it unchecked was undefined behaviour.
                    BadBody{"IntegerPastSixtyFourBits",
                            R"({"CODE":-7777777777777777777777777777777777777777777777777777777777777776})",
                            "not a 32-bit integer"},
                    BadBody{"HugeDouble", R"({"code":1e300})", "not a 32-bit integer"},
                    BadBody{"JustPastInt", R"({"code":2147483648.0})", "not a 32-bit integer"},
                    BadBody{"HugeTextForInt", R"({"code":")" + std::string(100000, '9') + "\"}",
                            "(100000 bytes)"}),
    [](const auto& info) { return info.param.name; });

} // namespace
