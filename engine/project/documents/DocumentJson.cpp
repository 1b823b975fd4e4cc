// The explicit JSON mapping of every stored document, with the checks of its reading.
#include "engine/project/documents/DocumentJson.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"
#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"

namespace engine::project {
namespace {

using Json = util::JsonValue;
using numeric::Quantity;
using numeric::QuantityKind;
using records::DesignInput;
using util::StoredDocumentError;
using util::StoredJson;
using Reports = std::vector<std::string>;

// Builds the one message form shared by the writing and reading checks, so Fail("Area", "expected
// a number") throws "member Area: expected a number". Because it is marked noreturn, callers can
// end a branch or a catch block with it and need no return value afterwards; a change that let it
// return would send them on with unchecked data.
[[noreturn]] void Fail(std::string_view path, std::string_view what) {
  throw StoredDocumentError("member " + std::string(path) + ": " + std::string(what));
}

// Paths exist only for messages and reports. They are built from the root down as the mapping
// descends, so an error deep in a package still tells which entry it came from.
std::string Path(std::string_view path, std::string_view name) { return StoredJson::MemberPath(path, name); }
// Positions are zero-based, as in the arrays themselves: Index("Nodes", 2) gives "Nodes[2]", the
// third node.
std::string Index(std::string_view path, std::size_t i) { return std::string(path) + "[" + std::to_string(i) + "]"; }

// Turns a kind into the words used when a unit of the wrong kind is refused.
const char* KindName(QuantityKind kind) {
  static constexpr const char* kNames[] = {"length",  "area",          "section modulus", "second moment",
                                           "warping constant", "force", "force per length", "force per volume",
                                           "moment",  "stress",        "angle",           "dimensionless value"};
  // The enumeration's numeric value is the index and no bound is checked, so the table must keep
  // the order of QuantityKind. It holds 12 names, for values 0 to 11; a kind added to the
  // enumeration needs its name at the same place here.
  return kNames[static_cast<int>(kind)];
}

// What a quantity's value may be.
enum class Sign { Any, NonNegative, Positive };

// ---- Writing.

std::string UnitText(const numeric::UnitKey& unit, std::string_view path) {
  // The symbol lookup does not know which member it serves, so its error is caught and thrown
  // again with the path in front. Callers see the same exception type either way.
  try {
    return StoredJson::UnitSymbol(unit);
  } catch (const StoredDocumentError& e) {
    Fail(path, e.what());
  }
}

// Writes the amount in the quantity's own unit, without conversion, so the reader gets back the
// number and unit that were entered. The display unit is a separate, optional member and does not
// affect the amount.
Json QuantityJson(const Quantity& q, std::string_view path) {
  // JSON has no notation for infinity or NaN, so such a value is refused here, while the member
  // can still be named, before text is produced that could not be read back.
  if (!std::isfinite(q.Value())) Fail(Path(path, "Value"), "the value is not a finite number");
  Json o = Json::object();
  o["Value"] = q.Value();
  o["Unit"] = UnitText(q.Unit(), Path(path, "Unit"));
  if (q.DisplayUnit()) o["DisplayUnit"] = UnitText(*q.DisplayUnit(), Path(path, "DisplayUnit"));
  return o;
}

// An unset text leaves the member out, while an empty one is written as "". The reader keeps the
// two apart: Members::Text gives nullopt for the first and an empty string for the second.
void PutText(Json& o, std::string_view name, const std::optional<std::string>& text) {
  if (text) o[std::string(name)] = *text;
}

// Leaves an unset quantity out altogether instead of writing null. The quantity's own path is
// extended here, so callers pass the path of the enclosing object and not that of the member.
void PutQuantity(Json& o, std::string_view path, std::string_view name, const std::optional<Quantity>& q) {
  if (q) o[std::string(name)] = QuantityJson(*q, Path(path, name));
}

// The counterpart of Members::Double, with the same finiteness rule on both sides. A plain double
// can be passed as well; it converts to a set optional and is then written even when it is 0.
void PutDouble(Json& o, std::string_view path, std::string_view name, const std::optional<double>& value) {
  if (!value) return;
  if (!std::isfinite(*value)) Fail(Path(path, name), "the value is not a finite number");
  o[std::string(name)] = *value;
}

// Decimals go through StoredJson instead of being turned into double here, and Members::Decimal
// reads them back through the matching function, so the two calls have to change together.
void PutDecimal(Json& o, std::string_view name, const std::optional<numeric::Decimal>& value) {
  if (value) o[std::string(name)] = StoredJson::DecimalToJson<Json>(*value);
}

// An empty unit key (an entry made without one) is left out; any other must be a catalogue unit.
void PutUnit(Json& o, std::string_view path, std::string_view name, const numeric::UnitKey& unit) {
  // Members::Unit returns the same empty key for a missing member, so an entry without a position
  // unit comes back as it was. Without this test the empty key would be passed to the symbol
  // lookup.
  if (unit == numeric::UnitKey()) return;
  o[std::string(name)] = UnitText(unit, Path(path, name));
}

// The preference tags become the member names of the object, so the set of names is open. That is
// why ReadUnitMap walks the object directly instead of opening it through Members with a list of
// known names.
Json UnitMapJson(const numeric::UnitPreferenceMap& map, std::string_view path) {
  Json o = Json::object();
  for (const auto& [tag, unit] : map) o[tag] = UnitText(unit, Path(path, tag));
  return o;
}

// Shared by designs and projects. Each part is left out when unset, so a block with nothing set
// becomes an empty object, which ReadSettings turns back into a block with nothing set.
Json SettingsJson(const records::DesignSettingsBlock& block, std::string_view path) {
  Json o = Json::object();
  if (block.Units) o["Units"] = UnitMapJson(*block.Units, Path(path, "Units"));
  PutText(o, "Text", block.Text);
  if (block.Code) o["Code"] = *block.Code;
  if (block.Flag) o["Flag"] = *block.Flag;
  return o;
}

Json SummaryJson(const records::MemberSummary& s, std::string_view path) {
  Json o = Json::object();
  PutText(o, "ShapeKind", s.ShapeKind);
  // The second moment and the area are not optional in the record, so they are written without a
  // test, and ReadSummary in turn insists on finding both.
  o["SecondMoment"] = QuantityJson(s.SecondMoment, Path(path, "SecondMoment"));
  o["Area"] = QuantityJson(s.Area, Path(path, "Area"));
  // A summary without a section gets no "Section" member at all. The difference matters to
  // callers: DesignStore::ResolveShape treats a missing section differently from one that is
  // present with no reference set.
  if (s.Section) {
    const auto& c = *s.Section;
    const std::string at = Path(path, "Section");
    Json section = Json::object();
    PutText(section, "Reference1", c.Reference1);
    PutText(section, "Reference2", c.Reference2);
    PutText(section, "Reference3", c.Reference3);
    PutText(section, "Reference4", c.Reference4);
    PutText(section, "Reference5", c.Reference5);
    PutText(section, "Reference6", c.Reference6);
    PutDouble(section, at, "RotationAngle", c.RotationAngle);
    o["Section"] = std::move(section);
  }
  return o;
}

// Writes whichever properties are set. ReadModel is stricter about what must be there: it requires
// the elastic modulus and the unit weight, and takes the other quantities as optional.
Json ModelJson(const records::MemberModel& m, std::string_view path) {
  Json o = Json::object();
  if (m.Material) {
    Json key = Json::object();
    PutText(key, "MaterialId", m.Material->MaterialId);
    PutText(key, "Grade", m.Material->Grade);
    // The flag has three states, true, false and unset, so it is written only when set and read
    // back with OptionalBool. Reading it with Bool would turn unset into false.
    if (m.Material->Flag) key["Flag"] = *m.Material->Flag;
    o["Material"] = std::move(key);
  }
  PutText(o, "MaterialKind", m.MaterialKind);
  PutQuantity(o, path, "ElasticModulus", m.ElasticModulus);
  PutQuantity(o, path, "ShearModulus", m.ShearModulus);
  PutQuantity(o, path, "UnitWeight", m.UnitWeight);
  PutQuantity(o, path, "MemberStrength1", m.MemberStrength1);
  PutQuantity(o, path, "MemberStrength2", m.MemberStrength2);
  PutQuantity(o, path, "MemberStrength3", m.MemberStrength3);
  PutQuantity(o, path, "YieldStrength", m.YieldStrength);
  PutQuantity(o, path, "TensileStrength", m.TensileStrength);
  return o;
}

// Passed to SetJson as the entry writer for point loads. The path it receives already contains the
// entry's index, so a bad quantity is reported against the right load.
Json PointLoadJson(const records::InputValue& v, std::string_view path) {
  Json o = Json::object();
  PutText(o, "Id", v.Id);
  PutQuantity(o, path, "Position", v.Position);
  PutQuantity(o, path, "Value", v.Value);
  PutUnit(o, path, "PositionUnit", v.PositionUnit);
  PutText(o, "Kind", v.Kind);
  PutText(o, "Category", v.Category);
  PutQuantity(o, path, "Angle", v.Angle);
  return o;
}

Json DistributedLoadJson(const records::RangeInputValue& v, std::string_view path) {
  Json o = Json::object();
  PutText(o, "Id", v.Id);
  PutQuantity(o, path, "StartPosition", v.StartPosition);
  PutQuantity(o, path, "StartValue", v.StartValue);
  PutQuantity(o, path, "EndPosition", v.EndPosition);
  PutQuantity(o, path, "EndValue", v.EndValue);
  PutUnit(o, path, "PositionUnit", v.PositionUnit);
  PutText(o, "Kind", v.Kind);
  PutText(o, "Category", v.Category);
  PutQuantity(o, path, "Angle", v.Angle);
  // A plain flag is written even when false. Members::Bool also gives false for a missing member,
  // so a stored load that lacks it still reads.
  o["IsSelfWeight"] = v.IsSelfWeight;
  return o;
}

Json NodeJson(const records::BoundInputValue& v, std::string_view path) {
  Json o = Json::object();
  PutText(o, "Id", v.Id);
  PutText(o, "Kind", v.Kind);
  PutQuantity(o, path, "Position", v.Position);
  PutUnit(o, path, "PositionUnit", v.PositionUnit);
  PutQuantity(o, path, "SettlementY", v.SettlementY);
  PutQuantity(o, path, "SpringStiffness", v.SpringStiffness);
  return o;
}

// Turns an item set into an array in the set's own order, calling the given writer once for each
// entry. A null set and an empty set both become [], and ReadSet returns an empty set for that, so
// null does not survive a round trip.
template <class T, class F>
Json SetJson(const std::shared_ptr<records::ItemSet<T>>& set, std::string_view path, F&& entryJson) {
  Json array = Json::array();
  if (!set) return array;
  // One snapshot supplies both the size and the entries, so the index in the path and the entry
  // written belong together throughout the loop.
  const auto entries = set->Snapshot();
  for (std::size_t i = 0; i < entries->size(); ++i) array.push_back(entryJson(*(*entries)[i], Index(path, i)));
  return array;
}

// The names written here are repeated in ReadParameters, both in its list of known members and in
// its assignments. A factor added in only one of these places is either lost or reported as
// unknown on reading.
Json ParametersJson(const records::DesignParameters& p, std::string_view path) {
  Json o = Json::object();
  PutDecimal(o, "ShearSafetyFactor", p.ShearSafetyFactor);
  PutDecimal(o, "ShearResistanceFactor", p.ShearResistanceFactor);
  PutDecimal(o, "FlexureSafetyFactor", p.FlexureSafetyFactor);
  PutDecimal(o, "FlexureResistanceFactor", p.FlexureResistanceFactor);
  PutDecimal(o, "TensionYieldSafetyFactor", p.TensionYieldSafetyFactor);
  PutDecimal(o, "TensionRuptureSafetyFactor", p.TensionRuptureSafetyFactor);
  PutDecimal(o, "TensionYieldResistanceFactor", p.TensionYieldResistanceFactor);
  PutDecimal(o, "TensionRuptureResistanceFactor", p.TensionRuptureResistanceFactor);
  PutDecimal(o, "CompressionSafetyFactor", p.CompressionSafetyFactor);
  PutDecimal(o, "CompressionResistanceFactor", p.CompressionResistanceFactor);
  PutDecimal(o, "SegmentRatio", p.SegmentRatio);
  PutQuantity(o, path, "UnbracedLength", p.UnbracedLength);
  PutDecimal(o, "EffectiveAreaRatio", p.EffectiveAreaRatio);
  PutQuantity(o, path, "StiffenerSpacing", p.StiffenerSpacing);
  PutDecimal(o, "EffectiveLengthFactorX", p.EffectiveLengthFactorX);
  PutDecimal(o, "EffectiveLengthFactorY", p.EffectiveLengthFactorY);
  PutDecimal(o, "EffectiveLengthFactorZ", p.EffectiveLengthFactorZ);
  return o;
}

// Revisions are computed from a design's one-line JSON (see DocumentStamping), so what is written
// here feeds into them. A new member that is written even when unset changes the text of designs
// already stored, and with it the revision computed for them; a new optional member should
// therefore be left out when it has no value, as the present ones are.
Json DesignJson(const DesignInput& d, std::string_view path) {
  Json o = Json::object();
  PutText(o, "Kind", d.Kind);
  PutText(o, "Id", d.Id);
  PutText(o, "Text1", d.Text1);
  PutText(o, "Text2", d.Text2);
  o["CreatedAt"] = d.CreatedAt;
  o["ModifiedAt"] = d.ModifiedAt;
  o["Imported"] = d.Imported;
  PutText(o, "Text3", d.Text3);
  PutText(o, "Text4", d.Text4);
  PutText(o, "Text5", d.Text5);
  PutText(o, "DesignCodeKey", d.DesignCodeKey);
  PutQuantity(o, path, "Length", d.Length);
  PutQuantity(o, path, "Inclination", d.Inclination);
  if (d.Summary) o["Summary"] = SummaryJson(*d.Summary, Path(path, "Summary"));
  if (d.Model) o["Model"] = ModelJson(*d.Model, Path(path, "Model"));
  // The three sets are written even when null or empty, unlike the optional objects around them,
  // so the text always shows an array for each.
  o["PointLoads"] = SetJson(d.PointLoads, Path(path, "PointLoads"), PointLoadJson);
  o["DistributedLoads"] = SetJson(d.DistributedLoads, Path(path, "DistributedLoads"), DistributedLoadJson);
  o["Nodes"] = SetJson(d.Nodes, Path(path, "Nodes"), NodeJson);
  o["IncludeSelfWeight"] = d.IncludeSelfWeight;
  if (d.Parameters) o["Parameters"] = ParametersJson(*d.Parameters, Path(path, "Parameters"));
  if (d.SettingsFallback) o["SettingsFallback"] = UnitMapJson(*d.SettingsFallback, Path(path, "SettingsFallback"));
  if (d.Settings) o["Settings"] = SettingsJson(*d.Settings, Path(path, "Settings"));
  return o;
}

// The list is a shared pointer and is used without a test, so the caller must make sure that it is
// not null; ShapeJson does so before both of its calls. Order is kept, and an empty list gives [].
Json ParameterListJson(const records::ShapeParameterList& list, std::string_view path) {
  Json array = Json::array();
  for (std::size_t i = 0; i < list->size(); ++i) {
    Json entry = Json::object();
    entry["Name"] = (*list)[i].Name;
    entry["Value"] = QuantityJson((*list)[i].Value, Path(Index(path, i), "Value"));
    array.push_back(std::move(entry));
  }
  return array;
}

Json ShapeJson(const records::ShapeModel& s, std::string_view path) {
  Json o = Json::object();
  PutText(o, "Kind", s.Kind());
  PutText(o, "Id", s.Id());
  PutText(o, "Text1", s.Text1());
  PutText(o, "Text2", s.Text2());
  o["CreatedAt"] = s.CreatedAt();
  o["ModifiedAt"] = s.ModifiedAt();
  PutText(o, "ShapeKind", s.ShapeKind());
  // Here absent and empty stay distinct: a null list leaves the member out and an empty one is
  // written as []. ReadShapeObject keeps the distinction by setting a list only when its member is
  // found.
  if (s.ParameterEntries()) o["ParameterEntries"] = ParameterListJson(s.ParameterEntries(), Path(path, "ParameterEntries"));
  if (s.DescriptorData()) o["DescriptorData"] = ParameterListJson(s.DescriptorData(), Path(path, "DescriptorData"));
  PutQuantity(o, path, "ItemQuantity1", s.ItemQuantity1());
  PutQuantity(o, path, "ItemQuantity2", s.ItemQuantity2());
  PutDouble(o, path, "ItemValue", s.ItemValue());
  return o;
}

Json ProjectJson(const records::ProjectDocument& p, std::string_view path) {
  Json o = Json::object();
  PutText(o, "Kind", p.Kind);
  PutText(o, "Id", p.Id);
  PutText(o, "Text1", p.Text1);
  PutText(o, "Text2", p.Text2);
  o["CreatedAt"] = p.CreatedAt;
  o["ModifiedAt"] = p.ModifiedAt;
  PutText(o, "Text3", p.Text3);
  PutText(o, "Text4", p.Text4);
  PutText(o, "DesignCodeKey", p.DesignCodeKey);
  // The array is created before the test, so a project without a node list is still written with
  // "Nodes": []. Reading that gives an empty list instead of a null one; the members below follow
  // the same pattern.
  Json nodes = Json::array();
  if (p.Nodes) {
    for (std::size_t i = 0; i < p.Nodes->size(); ++i) {
      const auto& n = (*p.Nodes)[i];
      const std::string at = Index(Path(path, "Nodes"), i);
      Json node = Json::object();
      PutText(node, "Id", n.Id);
      // X and Y are nested in a "Position" object, and the path is extended twice to match, so an
      // error names the coordinate and not just the node.
      Json position = Json::object();
      position["X"] = QuantityJson(n.Position.X, Path(Path(at, "Position"), "X"));
      position["Y"] = QuantityJson(n.Position.Y, Path(Path(at, "Position"), "Y"));
      node["Position"] = std::move(position);
      node["Flag1"] = n.Flag1;
      node["Flag2"] = n.Flag2;
      node["Flag3"] = n.Flag3;
      // The three values are optional and left out when unset, whereas the three flags above are
      // plain and written even when false.
      PutDouble(node, at, "Value1", n.Value1);
      PutDouble(node, at, "Value2", n.Value2);
      PutDouble(node, at, "Value3", n.Value3);
      nodes.push_back(std::move(node));
    }
  }
  o["Nodes"] = std::move(nodes);
  Json members = Json::array();
  if (p.Members) {
    for (const auto& m : *p.Members) {
      Json member = Json::object();
      PutText(member, "Id", m.Id);
      PutText(member, "Text1", m.Text1);
      PutText(member, "StartNodeId", m.StartNodeId);
      PutText(member, "EndNodeId", m.EndNodeId);
      member["Flag1"] = m.Flag1;
      member["Flag2"] = m.Flag2;
      members.push_back(std::move(member));
    }
  }
  o["Members"] = std::move(members);
  // A project holds its settings by value, so this object is written even if nothing in it is set.
  // A design holds a pointer instead and omits the member when that is null.
  o["Settings"] = SettingsJson(p.Settings, Path(path, "Settings"));
  return o;
}

// Both halves are optional. A design without a custom shape gives only "Design", and ReadPair
// leaves the other half unset.
Json PairJson(const records::DesignWithShape& pair, std::string_view path) {
  Json o = Json::object();
  if (pair.Design) o["Design"] = DesignJson(*pair.Design, Path(path, "Design"));
  if (pair.Shape) o["Shape"] = ShapeJson(*pair.Shape, Path(path, "Shape"));
  return o;
}

// Puts several documents into one object by reusing their own writers, so a design looks the same
// inside a package as it does alone. Only the paths differ: they start at the package member, such
// as "ProjectDesigns[0]".
Json PackageJson(const records::DocumentPackage& p) {
  Json o = Json::object();
  PutText(o, "Kind", p.Kind);
  PutText(o, "AppInfo", p.AppInfo);
  if (p.Design) o["Design"] = DesignJson(*p.Design, "Design");
  if (p.Shape) o["Shape"] = ShapeJson(*p.Shape, "Shape");
  if (p.Project) o["Project"] = ProjectJson(*p.Project, "Project");
  // A null list omits the member, while an empty list is written as [], so a package whose project
  // has no designs can be told from one that carries no such list.
  if (p.ProjectDesigns) {
    Json array = Json::array();
    for (std::size_t i = 0; i < p.ProjectDesigns->size(); ++i) {
      array.push_back(PairJson((*p.ProjectDesigns)[i], Index("ProjectDesigns", i)));
    }
    o["ProjectDesigns"] = std::move(array);
  }
  if (p.CurrentDesign) o["CurrentDesign"] = PairJson(*p.CurrentDesign, "CurrentDesign");
  return o;
}

// The last step of each Write overload. Only the Indented layout adds line breaks; any other value
// gives the compact text.
std::string Text(const Json& value, JsonLayout layout) {
  return util::JsonText::Serialize(value, layout == JsonLayout::Indented ? util::JsonIndent::Indented
                                                                         : util::JsonIndent::None);
}

// ---- Reading.

// The members of one object: unknown ones are reported when it is opened.
class Members {
 public:
  // Opening an object does two checks at once: a value that is not an object stops the reading,
  // while an unknown name only adds a report and is otherwise ignored. The list of known names is
  // used only during construction and must not be kept, because the temporary array behind it ends
  // with the constructing statement.
  Members(const Json& value, std::string path, Reports& reports, std::initializer_list<std::string_view> known)
      : value_(value), path_(std::move(path)), reports_(reports) {
    if (!value.is_object()) Fail(path_.empty() ? "(document)" : path_, "expected a JSON object");
    for (const auto& [name, member] : value.items()) {
      if (std::find(known.begin(), known.end(), name) == known.end()) {
        reports_.push_back(StoredJson::UnknownMemberReport(Path(path_, name)));
      }
    }
  }

  // Gives the full path of a member for messages, whether or not that member exists.
  [[nodiscard]] std::string At(std::string_view name) const { return Path(path_, name); }
  [[nodiscard]] Reports& Reported() const { return reports_; }

  // The member, or null when it is absent or JSON null.
  [[nodiscard]] const Json* Find(std::string_view name) const {
    // Null counts as absent here, and the typed readers below build on this lookup, so {"Length":
    // null} reads like {}. The returned pointer refers into the parsed document and is valid only
    // as long as that document lives.
    const auto found = value_.find(std::string(name));
    if (found == value_.end() || found->is_null()) return nullptr;
    return &*found;
  }
  // For members without which the object makes no sense. Since Find treats null as absent, a null
  // is reported as missing and not as being of the wrong type.
  [[nodiscard]] const Json& Required(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) throw StoredDocumentError("member " + At(name) + " is missing");
    return *member;
  }

  // There is no conversion between types: the number 12 is refused where a text is expected, and
  // only absence or null gives nullopt.
  [[nodiscard]] std::optional<std::string> Text(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) return std::nullopt;
    if (!member->is_string()) Fail(At(name), "expected a text");
    return member->get<std::string>();
  }
  [[nodiscard]] std::optional<bool> OptionalBool(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) return std::nullopt;
    if (!member->is_boolean()) Fail(At(name), "expected true or false");
    return member->get<bool>();
  }
  // Merges unset with false. Where the two must stay apart, as for a material's flag, OptionalBool
  // is used.
  [[nodiscard]] bool Bool(std::string_view name) const { return OptionalBool(name).value_or(false); }
  template <class Integer>
  [[nodiscard]] std::optional<Integer> OptionalInteger(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) return std::nullopt;
    if (!member->is_number()) Fail(At(name), "expected a whole number");
    try {
      // A failed conversion is caught and thrown again with the member's path, so callers of the
      // reader meet only one exception type for bad content. Fail does not return, which is why no
      // value follows the catch block.
      return member->get<Integer>();
    } catch (const std::exception& e) {
      Fail(At(name), e.what());
    }
  }
  [[nodiscard]] std::optional<double> Double(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) return std::nullopt;
    if (!member->is_number()) Fail(At(name), "expected a number");
    const double value = member->get<double>();
    if (!std::isfinite(value)) Fail(At(name), "the value is not a finite number");
    return value;
  }
  // Only declared here because its body needs ReadQuantity, which itself opens a Members object
  // and so must come after the complete class.
  [[nodiscard]] std::optional<Quantity> OptionalQuantity(std::string_view name, std::optional<QuantityKind> kind,
                                                         Sign sign = Sign::Any) const;
  [[nodiscard]] Quantity RequiredQuantity(std::string_view name, std::optional<QuantityKind> kind,
                                          Sign sign = Sign::Any) const {
    (void)Required(name);
    // The dereference is valid because Required has already thrown for a missing or null member,
    // the only case in which OptionalQuantity returns nullopt.
    return *OptionalQuantity(name, kind, sign);
  }
  [[nodiscard]] std::optional<numeric::Decimal> Decimal(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) return std::nullopt;
    return StoredJson::DecimalFromJson(*member, At(name));
  }
  [[nodiscard]] numeric::UnitKey Unit(std::string_view name) const {
    const Json* member = Find(name);
    if (member == nullptr) return numeric::UnitKey();
    return UnitOf(*member, At(name));
  }

  // Static so that values reached without a named lookup can use it too, such as the entries of a
  // unit map. The type test must come before the string is taken by reference.
  static numeric::UnitKey UnitOf(const Json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected the symbol of a unit");
    return StoredJson::UnitOfSymbol(value.get_ref<const std::string&>(), path);
  }

 private:
  // The value and the report list are held by reference, so a Members object is meant to live only
  // inside the reader function that opened it, while the parsed document and the list still exist.
  const Json& value_;
  std::string path_;
  Reports& reports_;
};

// Checks run from form to meaning: number, units, kinds, sign, and last the size in SI units.
// Passing nullopt as the kind accepts a unit of any kind; passing Sign::Any accepts negative
// amounts and zero.
Quantity ReadQuantity(const Json& value, const std::string& path, std::optional<QuantityKind> kind, Sign sign,
                      Reports& reports) {
  const Members m(value, path, reports, {"Value", "Unit", "DisplayUnit"});
  const Json& number = m.Required("Value");
  if (!number.is_number()) Fail(m.At("Value"), "expected a number");
  const double amount = number.get<double>();
  if (!std::isfinite(amount)) Fail(m.At("Value"), "the value is not a finite number");
  const numeric::UnitKey unit = Members::UnitOf(m.Required("Unit"), m.At("Unit"));
  std::optional<numeric::UnitKey> display;
  if (const Json* shown = m.Find("DisplayUnit")) display = Members::UnitOf(*shown, m.At("DisplayUnit"));
  const auto unitKind = unit.Kind();
  // Both sides are optionals, so a unit that has no kind also fails when a kind is expected. With
  // Area expected, a length unit is refused even though its number may be fine, and the message
  // names both kinds.
  if (kind && unitKind != kind) {
    Fail(m.At("Unit"), "a " + std::string(KindName(*kind)) + " was expected; \"" + std::string(unit.Text()) +
                           "\" is a unit of " + (unitKind ? KindName(*unitKind) : "no kind"));
  }
  // The display unit must measure the same thing as the stored one, or the amount could not be
  // shown in it. When the unit itself has no kind there is nothing to compare with, and the test
  // is skipped.
  if (display && unitKind && display->Kind() != unitKind) {
    Fail(m.At("DisplayUnit"), "the display unit is not of the quantity's kind");
  }
  // Positive refuses 0 as well as negatives, while NonNegative lets 0 through: an area of 0 fails,
  // a load position of 0 at the start of the member passes. The message quotes the number as it
  // stood in the document.
  if (sign == Sign::Positive && !(amount > 0)) Fail(m.At("Value"), "must be above 0, not " + number.dump());
  if (sign == Sign::NonNegative && amount < 0) Fail(m.At("Value"), "must not be below 0, not " + number.dump());
  Quantity quantity(unit, display, amount);
  // Every engine computes in SI units: a value that is finite as written can overflow there.
  if (!std::isfinite(quantity.BaseValue())) {
    Fail(m.At("Value"), number.dump() + " " + std::string(unit.Text()) + " is not a finite number in SI units");
  }
  return quantity;
}

std::optional<Quantity> Members::OptionalQuantity(std::string_view name, std::optional<QuantityKind> kind,
                                                  Sign sign) const {
  const Json* member = Find(name);
  if (member == nullptr) return std::nullopt;
  // Hands on the same report list, so unknown members inside the quantity's object are reported
  // together with those of its owner.
  return ReadQuantity(*member, At(name), kind, sign, reports_);
}

std::shared_ptr<numeric::UnitPreferenceMap> ReadUnitMap(const Json& value, const std::string& path) {
  if (!value.is_object()) Fail(path, "expected an object of kind tags and unit symbols");
  auto map = std::make_shared<numeric::UnitPreferenceMap>();
  // Values here do not pass through Find, so a null is refused as not being a unit symbol instead
  // of being skipped. Tags are taken as they are: an unfamiliar one is kept and not reported, and
  // its unit is not compared with it.
  for (const auto& [tag, unit] : value.items()) (*map)[tag] = Members::UnitOf(unit, Path(path, tag));
  return map;
}

// Every part is optional, so {} is a valid block. The two integers have different widths, matching
// their fields in the record.
records::DesignSettingsBlock ReadSettings(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports, {"Units", "Text", "Code", "Flag"});
  records::DesignSettingsBlock block;
  if (const Json* units = m.Find("Units")) block.Units = ReadUnitMap(*units, m.At("Units"));
  block.Text = m.Text("Text");
  block.Code = m.OptionalInteger<std::int32_t>("Code");
  block.Flag = m.OptionalInteger<std::uint8_t>("Flag");
  return block;
}

std::shared_ptr<const records::MemberSummary> ReadSummary(const Json& value, const std::string& path,
                                                          Reports& reports) {
  const Members m(value, path, reports, {"ShapeKind", "SecondMoment", "Area", "Section"});
  auto s = std::make_shared<records::MemberSummary>();
  s->ShapeKind = m.Text("ShapeKind");
  // Both quantities must be present, of the right kind and above 0; otherwise the whole document
  // is refused, not just its summary.
  s->SecondMoment = m.RequiredQuantity("SecondMoment", QuantityKind::SecondMoment, Sign::Positive);
  s->Area = m.RequiredQuantity("Area", QuantityKind::Area, Sign::Positive);
  if (const Json* section = m.Find("Section")) {
    const Members c(*section, m.At("Section"), reports,
                    {"Reference1", "Reference2", "Reference3", "Reference4", "Reference5", "Reference6",
                     "RotationAngle"});
    records::SectionChoice choice;
    choice.Reference1 = c.Text("Reference1");
    choice.Reference2 = c.Text("Reference2");
    choice.Reference3 = c.Text("Reference3");
    choice.Reference4 = c.Text("Reference4");
    choice.Reference5 = c.Text("Reference5");
    choice.Reference6 = c.Text("Reference6");
    // A missing angle becomes 0.0, meaning no rotation, and no longer differs from an angle stored
    // as 0.
    choice.RotationAngle = c.Double("RotationAngle").value_or(0.0);
    s->Section = std::move(choice);
  }
  return s;
}

std::shared_ptr<const records::MemberModel> ReadModel(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports,
                  {"Material", "MaterialKind", "ElasticModulus", "ShearModulus", "UnitWeight", "MemberStrength1",
                   "MemberStrength2", "MemberStrength3", "YieldStrength", "TensileStrength"});
  auto model = std::make_shared<records::MemberModel>();
  if (const Json* material = m.Find("Material")) {
    const Members k(*material, m.At("Material"), reports, {"MaterialId", "Grade", "Flag"});
    records::MaterialKey key;
    key.MaterialId = k.Text("MaterialId");
    key.Grade = k.Text("Grade");
    key.Flag = k.OptionalBool("Flag");
    model->Material = std::move(key);
  }
  model->MaterialKind = m.Text("MaterialKind");
  // Required, like the unit weight two lines below, so a model that lacks either cannot be read.
  // The remaining strengths and the shear modulus may be absent, but must be above 0 when given.
  model->ElasticModulus = m.RequiredQuantity("ElasticModulus", QuantityKind::Stress, Sign::Positive);
  model->ShearModulus = m.OptionalQuantity("ShearModulus", QuantityKind::Stress, Sign::Positive);
  model->UnitWeight = m.RequiredQuantity("UnitWeight", QuantityKind::ForcePerVolume, Sign::Positive);
  model->MemberStrength1 = m.OptionalQuantity("MemberStrength1", QuantityKind::Stress, Sign::Positive);
  model->MemberStrength2 = m.OptionalQuantity("MemberStrength2", QuantityKind::Stress, Sign::Positive);
  model->MemberStrength3 = m.OptionalQuantity("MemberStrength3", QuantityKind::Stress, Sign::Positive);
  model->YieldStrength = m.OptionalQuantity("YieldStrength", QuantityKind::Stress, Sign::Positive);
  model->TensileStrength = m.OptionalQuantity("TensileStrength", QuantityKind::Stress, Sign::Positive);
  return model;
}

// The entries of an item set, in order; two entries with one id are refused (the set would
// silently keep only the first).
template <class T, class F>
std::shared_ptr<records::ItemSet<T>> ReadSet(const Members& owner, std::string_view name, F&& readEntry) {
  // The set is created before the member is looked up, so a missing or null array gives an empty
  // set and callers never receive null.
  auto set = std::make_shared<records::ItemSet<T>>();
  const Json* array = owner.Find(name);
  if (array == nullptr) return set;
  const std::string path = owner.At(name);
  if (!array->is_array()) Fail(path, "expected an array");
  for (std::size_t i = 0; i < array->size(); ++i) {
    T entry = readEntry((*array)[i], Index(path, i), owner.Reported());
    // Add returns false for a repeated id. With ids "a", "b", "a" the failure names the Id of
    // entry [2], the later one, since the first is already in the set.
    if (!set->Add(std::move(entry))) Fail(Path(Index(path, i), "Id"), "the id is used by an earlier entry");
  }
  return set;
}

records::InputValue ReadPointLoad(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports, {"Id", "Position", "Value", "PositionUnit", "Kind", "Category", "Angle"});
  records::InputValue v;
  v.Id = m.Text("Id");
  v.Position = m.RequiredQuantity("Position", QuantityKind::Length, Sign::NonNegative);
  // No kind is fixed for the value, so a force and a moment both read, and either sign is allowed
  // because the sign carries direction. The position above must be a length of at least 0.
  v.Value = m.RequiredQuantity("Value", std::nullopt);
  v.PositionUnit = m.Unit("PositionUnit");
  v.Kind = m.Text("Kind");
  v.Category = m.Text("Category");
  v.Angle = m.OptionalQuantity("Angle", QuantityKind::Angle);
  return v;
}

records::RangeInputValue ReadDistributedLoad(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports,
                  {"Id", "StartPosition", "StartValue", "EndPosition", "EndValue", "PositionUnit", "Kind", "Category",
                   "Angle", "IsSelfWeight"});
  records::RangeInputValue v;
  v.Id = m.Text("Id");
  // Each end of the load carries its own position and value. The positions must be lengths of at
  // least 0; the values may be of any kind and sign, as for a point load.
  v.StartPosition = m.RequiredQuantity("StartPosition", QuantityKind::Length, Sign::NonNegative);
  v.StartValue = m.RequiredQuantity("StartValue", std::nullopt);
  v.EndPosition = m.RequiredQuantity("EndPosition", QuantityKind::Length, Sign::NonNegative);
  v.EndValue = m.RequiredQuantity("EndValue", std::nullopt);
  v.PositionUnit = m.Unit("PositionUnit");
  v.Kind = m.Text("Kind");
  v.Category = m.Text("Category");
  v.Angle = m.OptionalQuantity("Angle", QuantityKind::Angle);
  v.IsSelfWeight = m.Bool("IsSelfWeight");
  return v;
}

records::BoundInputValue ReadNode(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports, {"Id", "Kind", "Position", "PositionUnit", "SettlementY", "SpringStiffness"});
  records::BoundInputValue v;
  v.Id = m.Text("Id");
  v.Kind = m.Text("Kind");
  v.Position = m.RequiredQuantity("Position", QuantityKind::Length, Sign::NonNegative);
  v.PositionUnit = m.Unit("PositionUnit");
  // A settlement may go either way, so its sign is free, whereas a spring stiffness below 0 is
  // refused and 0 is accepted.
  v.SettlementY = m.OptionalQuantity("SettlementY", QuantityKind::Length);
  v.SpringStiffness = m.OptionalQuantity("SpringStiffness", QuantityKind::ForcePerLength, Sign::NonNegative);
  return v;
}

std::shared_ptr<const records::DesignParameters> ReadParameters(const Json& value, const std::string& path,
                                                                Reports& reports) {
  const Members m(value, path, reports,
                  {"ShearSafetyFactor", "ShearResistanceFactor", "FlexureSafetyFactor", "FlexureResistanceFactor",
                   "TensionYieldSafetyFactor", "TensionRuptureSafetyFactor", "TensionYieldResistanceFactor",
                   "TensionRuptureResistanceFactor", "CompressionSafetyFactor", "CompressionResistanceFactor",
                   "SegmentRatio", "UnbracedLength", "EffectiveAreaRatio", "StiffenerSpacing",
                   "EffectiveLengthFactorX", "EffectiveLengthFactorY", "EffectiveLengthFactorZ"});
  auto p = std::make_shared<records::DesignParameters>();
  // The factors are read without a range test at this point. They are judged together once the
  // record is filled, because Validate takes the whole record.
  p->ShearSafetyFactor = m.Decimal("ShearSafetyFactor");
  p->ShearResistanceFactor = m.Decimal("ShearResistanceFactor");
  p->FlexureSafetyFactor = m.Decimal("FlexureSafetyFactor");
  p->FlexureResistanceFactor = m.Decimal("FlexureResistanceFactor");
  p->TensionYieldSafetyFactor = m.Decimal("TensionYieldSafetyFactor");
  p->TensionRuptureSafetyFactor = m.Decimal("TensionRuptureSafetyFactor");
  p->TensionYieldResistanceFactor = m.Decimal("TensionYieldResistanceFactor");
  p->TensionRuptureResistanceFactor = m.Decimal("TensionRuptureResistanceFactor");
  p->CompressionSafetyFactor = m.Decimal("CompressionSafetyFactor");
  p->CompressionResistanceFactor = m.Decimal("CompressionResistanceFactor");
  p->SegmentRatio = m.Decimal("SegmentRatio");
  p->UnbracedLength = m.OptionalQuantity("UnbracedLength", QuantityKind::Length);
  p->EffectiveAreaRatio = m.Decimal("EffectiveAreaRatio");
  p->StiffenerSpacing = m.OptionalQuantity("StiffenerSpacing", QuantityKind::Length);
  p->EffectiveLengthFactorX = m.Decimal("EffectiveLengthFactorX");
  p->EffectiveLengthFactorY = m.Decimal("EffectiveLengthFactorY");
  p->EffectiveLengthFactorZ = m.Decimal("EffectiveLengthFactorZ");
  const auto rejected = records::DesignParameterCheck::Validate(*p);
  // Validate may reject several fields, but only the first is named, since a refused document
  // stops at its first error. The field name it gives is appended to the path, so the message
  // points at the member concerned.
  if (!rejected.empty()) {
    const auto& first = rejected.front();
    Fail(Path(path, first.Field), first.Value + " cannot be used: " + first.Reason);
  }
  return p;
}

std::shared_ptr<DesignInput> ReadDesignObject(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports,
                  {"Kind", "Id", "Text1", "Text2", "CreatedAt", "ModifiedAt", "Imported", "Text3", "Text4", "Text5",
                   "DesignCodeKey", "Length", "Inclination", "Summary", "Model", "PointLoads", "DistributedLoads",
                   "Nodes", "IncludeSelfWeight", "Parameters", "SettingsFallback", "Settings"});
  auto d = std::make_shared<DesignInput>();
  d->Kind = m.Text("Kind");
  d->Id = m.Text("Id");
  d->Text1 = m.Text("Text1");
  d->Text2 = m.Text("Text2");
  // A missing time reads as 0, the value that DocumentStamping takes as not yet set for CreatedAt
  // and replaces with the current time.
  d->CreatedAt = m.OptionalInteger<std::int64_t>("CreatedAt").value_or(0);
  d->ModifiedAt = m.OptionalInteger<std::int64_t>("ModifiedAt").value_or(0);
  d->Imported = m.Bool("Imported");
  d->Text3 = m.Text("Text3");
  d->Text4 = m.Text("Text4");
  d->Text5 = m.Text("Text5");
  d->DesignCodeKey = m.Text("DesignCodeKey");
  // Optional, so a design without a length still reads, but a length that is present must be above
  // 0.
  d->Length = m.OptionalQuantity("Length", QuantityKind::Length, Sign::Positive);
  d->Inclination = m.OptionalQuantity("Inclination", QuantityKind::Angle);
  // The optional objects stay unset when their member is missing. Once present, each is checked in
  // full, so a fault inside the summary refuses the entire design.
  if (const Json* summary = m.Find("Summary")) d->Summary = ReadSummary(*summary, m.At("Summary"), reports);
  if (const Json* model = m.Find("Model")) d->Model = ReadModel(*model, m.At("Model"), reports);
  // These three are set even when their members are missing, so code that receives a design read
  // here can walk the loads and nodes without testing for null.
  d->PointLoads = ReadSet<records::InputValue>(m, "PointLoads", ReadPointLoad);
  d->DistributedLoads = ReadSet<records::RangeInputValue>(m, "DistributedLoads", ReadDistributedLoad);
  d->Nodes = ReadSet<records::BoundInputValue>(m, "Nodes", ReadNode);
  d->IncludeSelfWeight = m.Bool("IncludeSelfWeight");
  if (const Json* parameters = m.Find("Parameters")) {
    d->Parameters = ReadParameters(*parameters, m.At("Parameters"), reports);
  }
  if (const Json* fallback = m.Find("SettingsFallback")) {
    d->SettingsFallback = ReadUnitMap(*fallback, m.At("SettingsFallback"));
  }
  if (const Json* settings = m.Find("Settings")) d->Settings = ReadSettings(*settings, m.At("Settings"), reports);
  return d;
}

// Entries keep their order, and repeated names are not refused, unlike the ids in ReadSet. Each
// value must be a length of at least 0.
records::ShapeParameterList ReadParameterList(const Json& value, const std::string& path, Reports& reports) {
  if (!value.is_array()) Fail(path, "expected an array");
  auto list = std::make_shared<std::vector<records::ShapeParameter>>();
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Members m(value[i], Index(path, i), reports, {"Name", "Value"});
    const auto name = m.Text("Name");
    // The name is tested by hand because Text treats absence as acceptable, whereas a parameter
    // without a name could not be matched to anything.
    if (!name) throw StoredDocumentError("member " + m.At("Name") + " is missing");
    list->push_back({*name, m.RequiredQuantity("Value", QuantityKind::Length, Sign::NonNegative)});
  }
  return list;
}

std::shared_ptr<records::ShapeModel> ReadShapeObject(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports,
                  {"Kind", "Id", "Text1", "Text2", "CreatedAt", "ModifiedAt", "ShapeKind", "ParameterEntries",
                   "DescriptorData", "ItemQuantity1", "ItemQuantity2", "ItemValue"});
  auto s = std::make_shared<records::ShapeModel>();
  s->SetKind(m.Text("Kind"));
  s->SetId(m.Text("Id"));
  s->SetText1(m.Text("Text1"));
  s->SetText2(m.Text("Text2"));
  s->SetCreatedAt(m.OptionalInteger<std::int64_t>("CreatedAt").value_or(0));
  s->SetModifiedAt(m.OptionalInteger<std::int64_t>("ModifiedAt").value_or(0));
  s->SetShapeKind(m.Text("ShapeKind"));
  // Set only when the member is found, so a shape stored without the list keeps the model's
  // initial state; DesignStore::LoadStoredShape turns an absent named list into an empty one
  // afterwards.
  if (const Json* values = m.Find("ParameterEntries")) {
    s->SetParameterEntries(ReadParameterList(*values, m.At("ParameterEntries"), reports));
  }
  if (const Json* list = m.Find("DescriptorData")) {
    s->SetDescriptorData(ReadParameterList(*list, m.At("DescriptorData"), reports));
  }
  s->SetItemQuantity1(m.OptionalQuantity("ItemQuantity1", QuantityKind::Length, Sign::NonNegative));
  s->SetItemQuantity2(m.OptionalQuantity("ItemQuantity2", QuantityKind::Length, Sign::NonNegative));
  s->SetItemValue(m.Double("ItemValue"));
  return s;
}

std::shared_ptr<records::ProjectDocument> ReadProjectObject(const Json& value, const std::string& path,
                                                            Reports& reports) {
  const Members m(value, path, reports,
                  {"Kind", "Id", "Text1", "Text2", "CreatedAt", "ModifiedAt", "Text3", "Text4", "DesignCodeKey",
                   "Nodes", "Members", "Settings"});
  auto p = std::make_shared<records::ProjectDocument>();
  p->Kind = m.Text("Kind");
  p->Id = m.Text("Id");
  p->Text1 = m.Text("Text1");
  p->Text2 = m.Text("Text2");
  p->CreatedAt = m.OptionalInteger<std::int64_t>("CreatedAt").value_or(0);
  p->ModifiedAt = m.OptionalInteger<std::int64_t>("ModifiedAt").value_or(0);
  p->Text3 = m.Text("Text3");
  p->Text4 = m.Text("Text4");
  p->DesignCodeKey = m.Text("DesignCodeKey");
  if (const Json* nodes = m.Find("Nodes")) {
    if (!nodes->is_array()) Fail(m.At("Nodes"), "expected an array");
    auto list = std::make_shared<std::vector<records::SketchNode>>();
    for (std::size_t i = 0; i < nodes->size(); ++i) {
      const Members n((*nodes)[i], Index(m.At("Nodes"), i), reports,
                      {"Id", "Position", "Flag1", "Flag2", "Flag3", "Value1", "Value2", "Value3"});
      records::SketchNode node;
      node.Id = n.Text("Id");
      // The position is a nested object with its own Members, so it must be present and unknown
      // names inside it are reported too. The coordinates may be negative, because a node can lie
      // on either side of the origin.
      const Members position(n.Required("Position"), n.At("Position"), reports, {"X", "Y"});
      node.Position.X = position.RequiredQuantity("X", QuantityKind::Length);
      node.Position.Y = position.RequiredQuantity("Y", QuantityKind::Length);
      node.Flag1 = n.Bool("Flag1");
      node.Flag2 = n.Bool("Flag2");
      node.Flag3 = n.Bool("Flag3");
      node.Value1 = n.Double("Value1");
      node.Value2 = n.Double("Value2");
      node.Value3 = n.Double("Value3");
      list->push_back(std::move(node));
    }
    // Assigned only after the loop has finished, and only when the member exists, so the document
    // never holds a partly filled list.
    p->Nodes = std::move(list);
  }
  if (const Json* members = m.Find("Members")) {
    if (!members->is_array()) Fail(m.At("Members"), "expected an array");
    auto list = std::make_shared<std::vector<records::SketchMember>>();
    for (std::size_t i = 0; i < members->size(); ++i) {
      const Members s((*members)[i], Index(m.At("Members"), i), reports,
                      {"Id", "Text1", "StartNodeId", "EndNodeId", "Flag1", "Flag2"});
      records::SketchMember member;
      member.Id = s.Text("Id");
      member.Text1 = s.Text("Text1");
      // The node ids are taken as plain texts. Whether they match an entry in the node list is not
      // checked here, so code that follows them must handle an id with no node.
      member.StartNodeId = s.Text("StartNodeId");
      member.EndNodeId = s.Text("EndNodeId");
      member.Flag1 = s.Bool("Flag1");
      member.Flag2 = s.Bool("Flag2");
      list->push_back(std::move(member));
    }
    p->Members = std::move(list);
  }
  // When the member is missing, the settings keep the state they were constructed with, since the
  // record holds them by value and cannot leave them null.
  if (const Json* settings = m.Find("Settings")) p->Settings = ReadSettings(*settings, m.At("Settings"), reports);
  return p;
}

// Neither half is required, so {} gives a pair with both unset, and callers must test a half
// before using it.
records::DesignWithShape ReadPair(const Json& value, const std::string& path, Reports& reports) {
  const Members m(value, path, reports, {"Design", "Shape"});
  records::DesignWithShape pair;
  if (const Json* design = m.Find("Design")) pair.Design = ReadDesignObject(*design, m.At("Design"), reports);
  if (const Json* shape = m.Find("Shape")) pair.Shape = ReadShapeObject(*shape, m.At("Shape"), reports);
  return pair;
}

std::shared_ptr<records::DocumentPackage> ReadPackageObject(const Json& value, Reports& reports) {
  const Members m(value, "", reports,
                  {"Kind", "AppInfo", "Design", "Shape", "Project", "ProjectDesigns", "CurrentDesign"});
  auto p = std::make_shared<records::DocumentPackage>();
  p->Kind = m.Text("Kind");
  p->AppInfo = m.Text("AppInfo");
  // The nested documents go through the same readers as single ones, with the member name as the
  // starting path, and share one report list. An error in any of them refuses the whole package.
  if (const Json* design = m.Find("Design")) p->Design = ReadDesignObject(*design, "Design", reports);
  if (const Json* shape = m.Find("Shape")) p->Shape = ReadShapeObject(*shape, "Shape", reports);
  if (const Json* project = m.Find("Project")) p->Project = ReadProjectObject(*project, "Project", reports);
  if (const Json* designs = m.Find("ProjectDesigns")) {
    if (!designs->is_array()) Fail("ProjectDesigns", "expected an array");
    auto list = std::make_shared<std::vector<records::DesignWithShape>>();
    for (std::size_t i = 0; i < designs->size(); ++i) {
      list->push_back(ReadPair((*designs)[i], Index("ProjectDesigns", i), reports));
    }
    p->ProjectDesigns = std::move(list);
  }
  if (const Json* current = m.Find("CurrentDesign")) {
    // The pair is read first and then moved into a shared constant object, which matches how the
    // package holds it.
    p->CurrentDesign = std::make_shared<const records::DesignWithShape>(ReadPair(*current, "CurrentDesign", reports));
  }
  return p;
}

Json Parse(std::string_view text) {
  // The size is checked before parsing, so the cost of building the tree is not spent on a text
  // that is too long. It stands outside the try block, so its own error is not relabelled as a
  // JSON error.
  StoredJson::CheckDocumentSize(text.size());
  try {
    // Parser errors of any standard type become StoredDocumentError, so a caller has one type to
    // catch for both malformed text and wrong content.
    return util::JsonText::DeserializeValue(text);
  } catch (const std::exception& e) {
    throw StoredDocumentError(std::string("the document is not JSON: ") + e.what());
  }
}

// The common frame of the four public readers. Errors are thrown and give no document at all,
// while unknown members are collected in the result next to the finished document, which lets a
// caller accept it and still pass on the reports.
template <class T, class F>
DocumentReading<T> Read(std::string_view text, F&& readObject) {
  DocumentReading<T> reading;
  // The parsed tree must outlive the call to readObject, because the Members objects opened there
  // refer into it. The finished document keeps copies, so the tree can go when this function ends.
  const Json value = Parse(text);
  reading.Document = readObject(value, reading.Reports);
  return reading;
}

}  // namespace

// Each Write overload starts its mapping with an empty path, so the paths in errors begin at the
// document's own members. A quantity or unit that cannot be stored makes the call throw, and no
// text is returned.
std::string DocumentJson::Write(const DesignInput& design, JsonLayout layout) {
  return Text(DesignJson(design, ""), layout);
}
std::string DocumentJson::Write(const records::ShapeModel& shape, JsonLayout layout) {
  return Text(ShapeJson(shape, ""), layout);
}
std::string DocumentJson::Write(const records::ProjectDocument& project, JsonLayout layout) {
  return Text(ProjectJson(project, ""), layout);
}
std::string DocumentJson::Write(const records::DocumentPackage& package, JsonLayout layout) {
  return Text(PackageJson(package), layout);
}

// The small lambda supplies the empty root path, which fits the three-argument object reader to
// the two arguments that Read passes.
DocumentReading<DesignInput> DocumentJson::ReadDesign(std::string_view text) {
  return Read<DesignInput>(text, [](const Json& v, Reports& r) { return ReadDesignObject(v, "", r); });
}
DocumentReading<records::ShapeModel> DocumentJson::ReadShape(std::string_view text) {
  return Read<records::ShapeModel>(text, [](const Json& v, Reports& r) { return ReadShapeObject(v, "", r); });
}
DocumentReading<records::ProjectDocument> DocumentJson::ReadProject(std::string_view text) {
  return Read<records::ProjectDocument>(text, [](const Json& v, Reports& r) { return ReadProjectObject(v, "", r); });
}
// The package reader takes no path because a package is always the root, so its lambda only passes
// the arguments on.
DocumentReading<records::DocumentPackage> DocumentJson::ReadPackage(std::string_view text) {
  return Read<records::DocumentPackage>(text, [](const Json& v, Reports& r) { return ReadPackageObject(v, r); });
}

}  // namespace engine::project
