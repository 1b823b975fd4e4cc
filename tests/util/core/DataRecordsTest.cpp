// The plain data records: their zero values, copies, and the JSON of the usage server's three.
#include "util/core/DataRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace util {
namespace {

// Checks the plain records in three steps: a fresh one holds nothing but absent, zero and false
// fields, a changed copy leaves its original alone, and three of them write their JSON in a fixed
// order. The JSON is compared as one exact text, so a renamed, moved or reformatted member fails
// the test. Absent fields are left out of it, while fields that hold false are written.
TEST(DataRecords, AFreshValueRecordIsAllAbsentZeroAndFalse) {
  const DataRecordA a;
  EXPECT_EQ(0, a.Kind);
  // The operands are tested for presence, not for content, so a field that started as an empty
  // text instead of an absent one would fail.
  EXPECT_FALSE(a.EventId || a.Product || a.Bundle || a.Name || a.UserId || a.RunId || a.PayloadJson);
  EXPECT_EQ(0, a.Sequence);
  EXPECT_EQ(0, a.TimeMs);
  EXPECT_FALSE(a.Flag.has_value());
  EXPECT_FALSE(a.Numbers.First || a.Numbers.Second);

  const DataRecordI i;
  EXPECT_FALSE(i.Kind || i.Flag || i.OffsetHours);
  EXPECT_FALSE(i.RunId || i.InstallationId || i.UserId || i.Platform0 || i.Platform8 || i.Language);
  EXPECT_EQ(DateWithOffset{}, i.ProcessStart);
  // The dates have no absent state: a fresh one equals DateWithOffset{}, and its time is kMin.
  EXPECT_EQ(DateTimeText::kMin, i.StorageDate.Utc);
  EXPECT_EQ(0, i.Size1 + i.Size2);
  EXPECT_TRUE(i.Scale.IsZero());
  EXPECT_FALSE(i.DarkStyle);

  const DataRecordE e;
  EXPECT_FALSE(e.Kind || e.Flag || e.Subject || e.Text5);
  EXPECT_EQ(0, e.Code + e.Value1 + e.Value2 + e.Value3);

  const DataRecordD d;
  EXPECT_EQ(0, d.Value8 + d.Value2 + d.Pair.First + d.Pair.Second);
  for (const auto& text : d.MoreTexts) EXPECT_FALSE(text.has_value());
  EXPECT_FALSE(DataRecordK{}.Flag);
  EXPECT_FALSE(DataHolderF{}.Source().has_value());
  // Every other record: equal to one made from nothing but absent and zero fields.
  EXPECT_EQ(DataRecordB{}, (DataRecordB{WordPair{0, 0}}));
  EXPECT_EQ(DataRecordC{}, (DataRecordC{std::nullopt, std::nullopt}));
  EXPECT_EQ(DataRecordM{}, (DataRecordM{std::nullopt, std::nullopt, std::nullopt}));
}

TEST(DataRecords, AChangedCopyLeavesItsOriginalUnchanged) {
  DataRecordA a;
  a.Name = "opened";
  DataRecordA copy = a;
  copy.Name = "closed";
  // The nested pair is changed as well as the text, so a copy that shared either with its original
  // would be noticed.
  copy.Numbers.First = 2.5;
  EXPECT_EQ("opened", a.Name);
  EXPECT_FALSE(a.Numbers.First.has_value());

  DataRecordI i;
  DataRecordI startCopy = i;
  startCopy.StorageDate = DateWithOffset::FromUnixMs(1000);
  startCopy.Scale = numeric::Decimal(3);
  EXPECT_EQ(DateWithOffset{}, i.StorageDate);
  EXPECT_TRUE(i.Scale.IsZero());

  DataRecordG g;
  DataRecordG gCopy = g;
  // Changes one element of the list, to show that the copy has its own elements too.
  gCopy.Texts[6] = "last";
  EXPECT_FALSE(g.Texts[6].has_value());
}

// Golden texts: every field set, so every member shows in its place.
TEST(DataRecords, TheEventRecordIsWrittenInFieldOrder) {
  DataRecordA a;
  a.Kind = 6;
  a.EventId = "id";
  a.Product = "product";
  a.Bundle = "1.0";
  a.Name = "opened";
  a.UserId = "user";
  a.RunId = "run";
  a.Sequence = 12;
  a.TimeMs = 1700000000123;
  // The payload is already JSON and goes into the record as an object, not as a quoted string. Its
  // members stand as "b" before "a" to show that they are not sorted on the way.
  a.PayloadJson = R"({"b":1,"a":[true]})";
  a.Flag = true;
  a.Numbers = {0.5, -2.0};
  // Some members are not named after their fields: TimeMs is written as "time", PayloadJson as
  // "payload", and the pair Numbers as "number1" and "number2". Whole values of the pair keep a
  // fraction, so -2 reads "-2.0".
  EXPECT_EQ(R"({"kind":6,"eventId":"id","product":"product","bundle":"1.0","name":"opened","userId":"user",)"
            R"("runId":"run","sequence":12,"time":1700000000123,"payload":{"b":1,"a":[true]},"flag":true,)"
            R"("number1":0.5,"number2":-2.0})",
            a.ToJson());
  // With these fields absent their members disappear from the text; none is written as null. The
  // assignment of an empty pair removes both numbers at once.
  a.Flag.reset();
  a.Numbers = {};
  a.PayloadJson.reset();
  a.Bundle.reset();
  EXPECT_EQ(R"({"kind":6,"eventId":"id","product":"product","name":"opened","userId":"user","runId":"run",)"
            R"("sequence":12,"time":1700000000123})",
            a.ToJson());
}

TEST(DataRecords, TheStartRecordIsWrittenInFieldOrder) {
  DataRecordI i;
  i.Kind = 6;
  i.RunId = "run";
  i.InstallationId = "installation";
  i.UserId = "user";
  i.Platform0 = "p0";
  i.Platform1 = "p1";
  i.Platform5 = "p5";
  i.Flag = false;
  i.ProcessStart = DateWithOffset::FromUnixMs(0);
  // The record holds the time in UTC and the offset in seconds: 5.5 × 3600 = 19800. The text shows
  // local time, so 14:30 plus 5:30 is written as 20:00 with "+05:30".
  i.StorageDate = DateWithOffset{DateTimeText::FromUnixMs(1709649000250), 19800};  // 14:30:00.250 at +05:30
  i.Product = "product";
  i.Bundle = "1.0";
  i.ValueCode = "3?7";
  i.Size1 = 390;
  i.Size2 = 844;
  // The scale is written as the JSON number 2.5, unlike the decimals of stored documents, which
  // travel as strings.
  i.Scale = numeric::Decimal::FromDouble(2.5);
  i.OffsetHours = 5.5;
  i.Platform2 = "p2";
  i.Platform3 = "p3";
  i.KindText = "Touch";
  i.Platform4 = "p4";
  i.Platform6 = "p6";
  i.Platform7 = "p7";
  i.Language = "de-AT";
  i.DarkStyle = true;
  i.Platform8 = "p8";
  // The numbers in the names do not give the order: platform5 follows platform1, and platform2
  // comes after offsetHours. The assignments above stand in the order of the output, which makes a
  // moved member easy to find.
  EXPECT_EQ(R"({"kind":6,"runId":"run","installationId":"installation","userId":"user","platform0":"p0",)"
            R"("platform1":"p1","platform5":"p5","flag":false,"processStart":"1970-01-01T00:00:00.000+00:00",)"
            R"("storageDate":"2024-03-05T20:00:00.250+05:30","product":"product","bundle":"1.0",)"
            R"("valueCode":"3?7","size1":390,"size2":844,"scale":2.5,"offsetHours":5.5,"platform2":"p2",)"
            R"("platform3":"p3","kindText":"Touch","platform4":"p4","platform6":"p6","platform7":"p7",)"
            R"("language":"de-AT","darkStyle":true,"platform8":"p8"})",
            i.ToJson());
}

TEST(DataRecords, TheCustomRecordIsWrittenInFieldOrder) {
  DataRecordE e;
  e.Kind = 6;
  e.Flag = false;
  e.Subject = "subject";
  e.RunId = "run";
  e.UserId = "user";
  e.PlatformInfo = "p1";
  e.Code = 7;
  // A negative value, to show that the sign is written and that values below zero are not taken as
  // absent.
  e.Value1 = -1;
  e.Text1 = "t1";
  e.Text3 = "t3";
  e.Value2 = 2;
  e.Text5 = "t5";
  e.Value3 = 3;
  // Texts and values alternate in the output, so sorting or grouping the members by name or type
  // would break the expected text.
  EXPECT_EQ(R"({"kind":6,"flag":false,"subject":"subject","runId":"run","userId":"user","platformInfo":"p1",)"
            R"("code":7,"value1":-1,"text1":"t1","text3":"t3","value2":2,"text5":"t5","value3":3})",
            e.ToJson());
}

}  // namespace
}  // namespace util
