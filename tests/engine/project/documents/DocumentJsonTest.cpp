// The JSON form of stored documents: every record round-trips, and a reader refuses, naming the
// member, what a stored document must not hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"

namespace engine::project {
namespace {

using namespace testdata;

// Builds a stored tee shape with fixed ids and time, so its JSON text does not change from run to
// run.
std::shared_ptr<records::ShapeModel> TeeModel() {
  auto shape = codes::ShapeModel::CreateForItem(codes::ShapeKinds::Tee);
  // Radius and slope are set before Create, which makes the record from the shape as it is at that
  // moment.
  shape->SetRootRadius(Q(UnitDefinitions::Millimetre(), 10.0));
  shape->SetFlangeSlope(0.1);
  auto model = checks::ShapeModels::Create(*shape);
  model->SetId("SSSSSSSSSSSSSSSSSSSSSS");
  model->SetText1("TTTTTTTTTTTTTTTTTTTTTT");
  model->SetCreatedAt(5);
  return model;
}

// Builds a project with two nodes and one member between them; the member names its ends by the
// node ids "n1" and "n2".
records::ProjectDocument Project() {
  records::ProjectDocument p;
  p.Kind = "Project";
  p.Id = "PPPPPPPPPPPPPPPPPPPPPP";
  p.Text1 = "RRRRRRRRRRRRRRRRRRRRRR";
  p.Text3 = "Two-bay frame";
  p.DesignCodeKey = "AllowableStress";
  records::SketchNode a;
  a.Id = "n1";
  // A sketch position may be negative, unlike a node position in a design, which the reader
  // refuses below 0.
  a.Position.X = Q(UnitDefinitions::Foot(), -3.0);
  a.Position.Y = Q(UnitDefinitions::Foot(), 0.0);
  a.Flag1 = a.Flag2 = true;
  a.Value2 = -1500.0;
  records::SketchNode b = a;
  // The second node starts as a copy and then differs in a flag and in having no Value2, so the
  // round trip covers that optional value both present and absent.
  b.Id = "n2";
  b.Flag1 = false;
  b.Value2.reset();
  records::SketchMember m;
  m.Id = "AAAAAAAAAAAAAAAAAAAAAA";
  m.Text1 = "BBBBBBBBBBBBBBBBBBBBBB";
  m.StartNodeId = "n1";
  m.EndNodeId = "n2";
  m.Flag2 = true;
  p.Nodes = std::make_shared<const std::vector<records::SketchNode>>(std::vector<records::SketchNode>{a, b});
  p.Members = std::make_shared<const std::vector<records::SketchMember>>(std::vector<records::SketchMember>{m});
  p.Settings.Text = "Text";
  p.Settings.Code = 4;
  return p;
}

TEST(DocumentJson, DesignsWithEveryOptionalMemberAndWithNoneRoundTrip) {
  const records::DesignInput full = FullDesign();
  const std::string text = DocumentJson::Write(full, JsonLayout::Indented);
  const auto reading = DocumentJson::ReadDesign(text);
  EXPECT_TRUE(reading.Reports.empty());
  ExpectSameDesign(full, *reading.Document);
  // Writing the read design again must give the same text, which also catches a difference that
  // the member comparison above might not cover.
  EXPECT_EQ(text, DocumentJson::Write(*reading.Document, JsonLayout::Indented));

  const records::DesignInput empty;
  const auto emptyReading = DocumentJson::ReadDesign(DocumentJson::Write(empty));
  ExpectSameDesign(empty, *emptyReading.Document);
  // The exact text shows how absence is stored: optional members that are not set are left out,
  // while times, flags and lists are written even when they are 0, false or empty.
  EXPECT_EQ(R"({"CreatedAt":0,"ModifiedAt":0,"Imported":false,"PointLoads":[],"DistributedLoads":[],"Nodes":[],)"
            R"("IncludeSelfWeight":false})",
            DocumentJson::Write(empty));
}

TEST(DocumentJson, ShapeModelsProjectsAndPackagesRoundTrip) {
  const auto shape = TeeModel();
  const std::string shapeText = DocumentJson::Write(*shape);
  const auto shapeBack = DocumentJson::ReadShape(shapeText).Document;
  EXPECT_EQ(shapeText, DocumentJson::Write(*shapeBack));
  EXPECT_EQ(shape->ItemQuantity1(), shapeBack->ItemQuantity1());
  EXPECT_EQ(shape->ItemValue(), shapeBack->ItemValue());
  // These members are pointers, so they are dereferenced to compare the contents; the addresses
  // differ after reading.
  EXPECT_EQ(*shape->ParameterEntries(), *shapeBack->ParameterEntries());
  EXPECT_EQ(*shape->DescriptorData(), *shapeBack->DescriptorData());

  const records::ProjectDocument project = Project();
  const auto projectBack = DocumentJson::ReadProject(DocumentJson::Write(project)).Document;
  EXPECT_EQ(*project.Nodes, *projectBack->Nodes);
  EXPECT_EQ(*project.Members, *projectBack->Members);
  // Shared pointers compare by address, so the lists are compared by content first. Putting the
  // original pointers into the copy then lets one comparison of the whole records cover the other
  // members.
  records::ProjectDocument same = *projectBack;
  same.Nodes = project.Nodes;
  same.Members = project.Members;
  EXPECT_EQ(project, same);

  records::DocumentPackage package;
  package.Kind = "Shape";
  package.AppInfo = "app 1.0";
  package.Design = std::make_shared<const records::DesignInput>(FullDesign());
  package.Shape = shape;
  package.Project = std::make_shared<const records::ProjectDocument>(project);
  package.ProjectDesigns = std::make_shared<const std::vector<records::DesignWithShape>>(
      std::vector<records::DesignWithShape>{records::DesignWithShape::Create(package.Design, shape)});
  package.CurrentDesign =
      std::make_shared<const records::DesignWithShape>(records::DesignWithShape::Create(package.Design, nullptr));
  const std::string packageText = DocumentJson::Write(package);
  const auto packageBack = DocumentJson::ReadPackage(packageText).Document;
  EXPECT_EQ(packageText, DocumentJson::Write(*packageBack));
  ExpectSameDesign(*package.Design, *packageBack->ProjectDesigns->front().Design);
  // A design without a shape keeps its null shape through the text and does not come back with an
  // empty one.
  EXPECT_EQ(nullptr, packageBack->CurrentDesign->Shape);
}

// The faults a stored or received design must not hold, each refused with its member named.
TEST(DocumentJson, ReadingRefusesBadValuesNamingTheMember) {
  util::JsonValue full = util::JsonText::DeserializeValue(DocumentJson::Write(FullDesign()));
  struct Case {
    const char* what;
    // Each change is a lambda without captures, which converts to a plain function pointer and so
    // fits into a constant table.
    void (*change)(util::JsonValue&);
    const char* message;
  };
  // A message starts with the path of the member, with list entries counted from 0. Numbers are
  // quoted as they were stored, so 0 and 0.0 stay distinct, and of two entries with the same id
  // the later one, here [1], is named.
  const Case cases[] = {
      {"a length of 0", [](util::JsonValue& d) { d["Length"]["Value"] = 0; },
       "member Length.Value: must be above 0, not 0"},
      {"a negative length", [](util::JsonValue& d) { d["Length"]["Value"] = -2.5; },
       "member Length.Value: must be above 0, not -2.5"},
      {"an unknown unit symbol", [](util::JsonValue& d) { d["Model"]["UnitWeight"]["Unit"] = "furlong"; },
       "member Model.UnitWeight.Unit: \"furlong\" names no unit of the unit catalogue"},
      {"a quantity of the wrong kind", [](util::JsonValue& d) { d["Length"]["Unit"] = "kip"; },
       "member Length.Unit: a length was expected; \"kip\" is a unit of force"},
      {"a safety factor below 1 (Ω = 0.5)",
       [](util::JsonValue& d) { d["Parameters"]["FlexureSafetyFactor"] = "0.5"; },
       "member Parameters.FlexureSafetyFactor: 0.5 cannot be used: "},
      {"a decimal stored as a number", [](util::JsonValue& d) { d["Parameters"]["SegmentRatio"] = 360; },
       "member Parameters.SegmentRatio: a decimal must be stored as the JSON string of its exact text, not as a "
       "number"},
      {"a missing required member", [](util::JsonValue& d) { d["Model"].erase("ElasticModulus"); },
       "member Model.ElasticModulus is missing"},
      {"a section area of 0", [](util::JsonValue& d) { d["Summary"]["Area"]["Value"] = 0.0; },
       "member Summary.Area.Value: must be above 0, not 0.0"},
      {"a negative position", [](util::JsonValue& d) { d["Nodes"][0]["Position"]["Value"] = -1; },
       "member Nodes[0].Position.Value: must not be below 0, not -1"},
      {"a repeated entry id", [](util::JsonValue& d) { d["PointLoads"].push_back(d["PointLoads"][0]); },
       "member PointLoads[1].Id: the id is used by an earlier entry"},
      {"a text where a flag belongs", [](util::JsonValue& d) { d["Imported"] = "yes"; },
       "member Imported: expected true or false"},
      // 1e308 kip is 4.4e311 N: finite as written, not in the SI units the engines compute in.
      {"a load finite as written but not in SI units",
       [](util::JsonValue& d) {
         d["PointLoads"][0]["Value"]["Value"] = 1e308;
         d["PointLoads"][0]["Value"]["Unit"] = "kip";
       },
       "member PointLoads[0].Value.Value: 1e+308 kip is not a finite number in SI units"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy of the valid design, so one fault is present at a time and
    // the message can concern no other.
    util::JsonValue changed = full;
    c.change(changed);
    try {
      (void)DocumentJson::ReadDesign(util::JsonText::Serialize(changed));
      ADD_FAILURE() << "no failure";
    } catch (const util::StoredDocumentError& e) {
      // Position 0 means that the message must begin with the expected text. More may follow, as
      // in the safety factor case, whose expected text stops before the reason.
      EXPECT_EQ(0u, std::string(e.what()).find(c.message)) << e.what();
    }
  }
  // Numbers that are not finite do not get past the parser: no member can hold one.
  std::string text = DocumentJson::Write(FullDesign());
  const std::string value = "\"Value\":-12.5";
  // If the test design no longer held this load value, the replacement below would have nothing to
  // replace, so the test stops here with a clear failure.
  ASSERT_NE(std::string::npos, text.find(value));
  // A double ends near 1.8e308, so -1e999 is well-formed JSON whose value overflows.
  text.replace(text.find(value), value.size(), "\"Value\":-1e999");
  EXPECT_THROW((void)DocumentJson::ReadDesign(text), util::StoredDocumentError);
  // NaN is no JSON number at all, so this text fails as syntax and not for its value.
  EXPECT_THROW((void)DocumentJson::ReadDesign(R"({"Length":{"Value":NaN,"Unit":"ft"}})"), util::StoredDocumentError);
  // One byte more than the size limit is enough for a refusal.
  EXPECT_THROW((void)DocumentJson::ReadDesign(std::string(util::StoredJson::kMaxDocumentBytes + 1, ' ')),
               util::StoredDocumentError);
}

TEST(DocumentJson, WritingRefusesWhatReadingWouldRefuse) {
  records::DesignInput design = FullDesign();
  // A NaN can get into a design in memory although no text can bring it in, so the writer has to
  // check for itself and name the member as the reader does.
  design.Length = Q(UnitDefinitions::Foot(), std::nan(""));
  try {
    (void)DocumentJson::Write(design);
    FAIL() << "no failure";
  } catch (const util::StoredDocumentError& e) {
    EXPECT_STREQ("member Length.Value: the value is not a finite number", e.what());
  }
}

TEST(DocumentJson, UnknownMembersAreIgnoredAndReported) {
  util::JsonValue design = util::JsonText::DeserializeValue(DocumentJson::Write(FullDesign()));
  design["Colour"] = "red";
  // One unknown member is at the top and one inside Model, which shows that a nested one is
  // reported with its path, "Model.Hardness".
  design["Model"]["Hardness"] = 3;
  const auto reading = DocumentJson::ReadDesign(util::JsonText::Serialize(design));
  EXPECT_EQ((std::vector<std::string>{util::StoredJson::UnknownMemberReport("Colour"),
                                      util::StoredJson::UnknownMemberReport("Model.Hardness")}),
            reading.Reports);
  // The unknown members leave no trace in the document: it equals the design before they were
  // added.
  ExpectSameDesign(FullDesign(), *reading.Document);
}

// One convention for every stored document: a design writes decimals and unit symbols exactly as
// the stored materials do.
TEST(DocumentJson, DesignsAndStoredMaterialsShareTheDecimalAndUnitForms) {
  codes::MaterialRecordData material;
  // The trailing zero is the point of "29000.0": a decimal keeps its exact text, and a detour
  // through a double would lose the zero.
  material.ElasticModulus = numeric::DecimalQuantity(UnitDefinitions::KipPerSquareInch().Key, numeric::Decimal::Parse("29000.0"));
  material.UnitWeight = numeric::DecimalQuantity(UnitDefinitions::PoundForcePerCubicFoot().Key, numeric::Decimal::Parse("490"));
  const auto stored = util::JsonText::DeserializeValue(codes::StoredMaterialDocument::Write(material));
  records::DesignInput design = FullDesign();
  // The parameters are shared through a pointer, so a copy is changed and put in place of the
  // original.
  auto parameters = std::make_shared<records::DesignParameters>(*design.Parameters);
  // The value is no realistic safety factor; it repeats the material's number so that both
  // documents write the same decimal. Writing accepts it.
  parameters->FlexureSafetyFactor = numeric::Decimal::Parse("29000.0");
  design.Parameters = parameters;
  const auto written = util::JsonText::DeserializeValue(DocumentJson::Write(design));
  EXPECT_EQ(stored["ElasticModulus"]["Value"], written["Parameters"]["FlexureSafetyFactor"]);
  // Two equal JSON numbers would also pass the comparison above, so the string form is checked
  // separately; the reader refuses a decimal stored as a number.
  EXPECT_TRUE(written["Parameters"]["FlexureSafetyFactor"].is_string());
  // The two documents name the member differently, UnitSymbol and Unit, but the symbol in it must
  // be the same text.
  EXPECT_EQ(stored["ElasticModulus"]["UnitSymbol"], written["Model"]["ElasticModulus"]["Unit"]);
}

}  // namespace
}  // namespace engine::project

namespace engine::project {
namespace {

// The hand-written example design of examples/ reads without reports.
TEST(DocumentJson, TheExampleDesignReads) {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  // Without the environment variable the path starts at the working directory, so the test then
  // has to run from the folder that contains "examples".
  std::ifstream file(std::filesystem::path(root ? root : ".") / "examples" / "design-w18x50.json");
  // A file that cannot be opened stops the test here; otherwise it would show up as a misleading
  // read error on empty text.
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = DocumentJson::ReadDesign(text.str());
  // An empty report list means that the example contains no member name unknown to the reader,
  // such as a misspelt one, which reading alone would ignore.
  EXPECT_TRUE(reading.Reports.empty());
  EXPECT_EQ("W18X50", reading.Document->Summary->Section->Reference1);
  EXPECT_EQ(2u, reading.Document->Nodes->Count());
}

}  // namespace
}  // namespace engine::project
