// The JSON mappings of the usage server's three records: member by member, in field order.
#include "util/core/DataRecords.h"

#include "util/base/JsonText.h"

namespace util {

namespace {

// Absent values are written as null, which the serialisation leaves out.
template <class T>
JsonValue Optional(const std::optional<T>& value) {
  // The test is for presence, not truth, so a present false, 0 or empty text is still written as a
  // value. Both branches name JsonValue because the conditional needs one common type.
  return value ? JsonValue(*value) : JsonValue(nullptr);
}

}  // namespace

std::string DataRecordA::ToJson() const {
  JsonValue json = JsonValue::object();
  // Kind is a plain number here, so it is written even when 0, unlike the optional Kind of the
  // other two records.
  json["kind"] = Kind;
  json["eventId"] = Optional(EventId);
  json["product"] = Optional(Product);
  json["bundle"] = Optional(Bundle);
  json["name"] = Optional(Name);
  json["userId"] = Optional(UserId);
  json["runId"] = Optional(RunId);
  json["sequence"] = Sequence;
  json["time"] = TimeMs;
  // The text is parsed first so that it nests as a value: {"a":1} becomes an object member, not a
  // quoted string with escapes. A parse failure leaves ToJson by exception, before any text is
  // produced.
  json["payload"] = PayloadJson ? JsonText::DeserializeValue(*PayloadJson) : JsonValue(nullptr);
  json["flag"] = Optional(Flag);
  json["number1"] = Optional(Numbers.First);
  json["number2"] = Optional(Numbers.Second);
  return JsonText::Serialize(json);
}

std::string DataRecordE::ToJson() const {
  JsonValue json = JsonValue::object();
  json["kind"] = Optional(Kind);
  json["flag"] = Optional(Flag);
  json["subject"] = Optional(Subject);
  json["runId"] = Optional(RunId);
  json["userId"] = Optional(UserId);
  json["platformInfo"] = Optional(PlatformInfo);
  // Code and the three numbered values are not optional, so a record whose caller never set them
  // still sends them as 0.
  json["code"] = Code;
  json["value1"] = Value1;
  json["text1"] = Optional(Text1);
  json["text2"] = Optional(Text2);
  json["text3"] = Optional(Text3);
  json["value2"] = Value2;
  json["text4"] = Optional(Text4);
  json["text5"] = Optional(Text5);
  json["value3"] = Value3;
  return JsonText::Serialize(json);
}

std::string DataRecordI::ToJson() const {
  JsonValue json = JsonValue::object();
  json["kind"] = Optional(Kind);
  json["runId"] = Optional(RunId);
  json["installationId"] = Optional(InstallationId);
  json["userId"] = Optional(UserId);
  json["platform0"] = Optional(Platform0);
  json["platform1"] = Optional(Platform1);
  json["platform5"] = Optional(Platform5);
  json["flag"] = Optional(Flag);
  // An unset date is written as well, as "0001-01-01T00:00:00.000+00:00". ToIsoText throws
  // std::out_of_range when the offset moves the reading outside the years 0001 to 9999, and that
  // ends the whole mapping.
  json["processStart"] = ProcessStart.ToIsoText();
  json["storageDate"] = StorageDate.ToIsoText();
  json["product"] = Optional(Product);
  json["bundle"] = Optional(Bundle);
  json["valueCode"] = Optional(ValueCode);
  json["size1"] = Size1;
  json["size2"] = Size2;
  // Converted to double so that the member is a JSON number; digits beyond the precision of a
  // double are lost.
  json["scale"] = Scale.ToDouble();
  json["offsetHours"] = Optional(OffsetHours);
  json["platform2"] = Optional(Platform2);
  json["platform3"] = Optional(Platform3);
  json["kindText"] = Optional(KindText);
  json["platform4"] = Optional(Platform4);
  json["platform6"] = Optional(Platform6);
  json["platform7"] = Optional(Platform7);
  json["language"] = Optional(Language);
  json["darkStyle"] = DarkStyle;
  json["platform8"] = Optional(Platform8);
  return JsonText::Serialize(json);
}

}  // namespace util
