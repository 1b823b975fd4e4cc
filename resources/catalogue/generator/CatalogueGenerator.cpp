// Makes the shipped section tables (resources/catalogue/*.csv) from the copied published sources
// (resources/catalogue/source/): the US shapes database and the European profile tables, and the
// name index of those tables (name-index.tsv), which lets a look-up read only the row it needs.
//
// A value the source gives is copied as published, digits and unit; a value the catalogue needs
// and the source lacks is computed (with the shape factory and the section properties where it
// needs the shape) and written to the significant figures of the published tables. The output is
// deterministic: the same sources always give the same bytes, which a test checks against the
// shipped files.
//
// Usage: catalogue_generator <source folder> <output folder>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberModel.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/TextFiles.h"
#include "services/guard/DoubleText.h"
#include "util/base/JsonText.h"
#include "util/core/DelimitedTextReader.h"

namespace {

namespace fs = std::filesystem;
using engine::codes::RegionCode;
using engine::codes::ShapeKinds;
using engine::project::SectionCatalog;

// ---- Numbers

// The value rounded to `digits` significant figures, written in fixed notation with the
// trailing zeros that the figures imply ("0.930").
std::string Significant(double value, int digits) {
  // Zero has no logarithm and a non-finite value has no usable exponent, so neither may reach the
  // lines below.
  if (value == 0 || !std::isfinite(value)) return services::DoubleText(value);
  // The exponent is the place of the first significant figure. For 0.93 at 3 digits it is -1,
  // which gives 3 decimals and "0.930"; for 42.136 at 4 digits it is 1, which gives 2 decimals and
  // "42.14".
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = digits - 1 - exponent;
  char buffer[64];
  if (decimals >= 0) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
  }
  // The whole part has more digits than the figures asked for, so the surplus ones become zeros:
  // 16712 at 4 digits has a scale of 10, rounds to 1671 tens and is written "16710".
  const double scale = std::pow(10.0, -decimals);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::round(value / scale) * scale, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

// Passes an absent cell on as an absent number, so callers can chain this onto Get and test once.
std::optional<double> Number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return engine::codes::PropertyRegistry::ParseNumber(*text);
}

// ---- Tables

// One output column: its header cell and how a record gives its value (absent: empty cell).
template <class Record>
struct Column {
  // Written as it stands, with the unit in square brackets after the name, as in "Area [in2]".
  std::string Header;
  std::function<std::optional<std::string>(const Record&)> Value;
};

// Writes the header line and then one line per record, in the order given. Cells are neither
// quoted nor escaped, so headers and values must hold no comma or line break. No records gives a
// table with just its header.
template <class Record>
std::string WriteTable(const std::vector<Column<Record>>& columns, const std::vector<Record>& records) {
  std::string text;
  for (std::size_t at = 0; at < columns.size(); ++at) text += (at ? "," : "") + columns[at].Header;
  text += "\n";
  for (const Record& record : records) {
    for (std::size_t at = 0; at < columns.size(); ++at) {
      if (at) text += ",";
      // An absent value still keeps its place between the commas, so the later cells stay under
      // their headers.
      if (auto value = columns[at].Value(record)) text += *value;
    }
    text += "\n";
  }
  return text;
}

// A column with the same text in every row. The record type cannot be deduced from two strings, so
// callers spell it out, which also sets this apart from the number-writing overload below.
template <class Record>
Column<Record> Fixed(std::string header, std::string value) {
  return {std::move(header), [value = std::move(value)](const Record&) { return std::optional<std::string>(value); }};
}

// ---- The US shapes database

struct UsRecord {
  std::map<std::string, std::string> Cells;  // the US block by header name, blanks left out
  // The row's label in the metric block; empty when the row ends before that column.
  std::string MetricLabel;

  // Since blanks are never stored, a value that is present here always has text in it.
  [[nodiscard]] std::optional<std::string> Get(const std::string& name) const {
    const auto found = Cells.find(name);
    if (found == Cells.end()) return std::nullopt;
    return found->second;
  }
};

// Reads the database file into records. The first row that parses is the header, and later cells
// get their names from it by position. Rows keep the order of the source, which becomes the order
// of the written tables.
std::vector<UsRecord> ReadUs(const fs::path& file) {
  std::string text = services::TextFiles::ReadText(file.string(), services::TextCompression::None);
  util::DelimitedTextReader splitter;
  std::vector<std::string> header;
  std::vector<UsRecord> records;
  std::size_t metricLabel = 0;
  std::size_t at = 0;
  // Lines are cut at every line feed before the cells are split, so a quoted cell must not run
  // over several lines. The last line may lack its line feed: its end is then the end of the text,
  // and the next start lies beyond it, which stops the loop.
  while (at < text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    // Takes off the carriage return of a CRLF file, which would otherwise stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto cells = splitter.ParseRow(line);
    if (!cells) continue;
    if (header.empty()) {
      for (auto& cell : *cells) header.push_back(cell.value_or(""));
      // The metric block repeats the US names; its label is the second AISC_Manual_Label.
      const auto first = std::find(header.begin(), header.end(), "AISC_Manual_Label");
      // The search starts one past the first match, so it finds the second label and not the first
      // again.
      metricLabel = static_cast<std::size_t>(std::find(first + 1, header.end(), "AISC_Manual_Label") - header.begin());
      continue;
    }
    UsRecord record;
    // A short row just lacks its last cells, and cells beyond the header are ignored.
    for (std::size_t c = 0; c < cells->size() && c < header.size(); ++c) {
      std::string value((*cells)[c].value_or(""));
      while (!value.empty() && value.back() == ' ') value.pop_back();
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      // Leaves out the metric block together with the column just before its label: with the label
      // at index 84, the cells 0 to 82 are kept. Otherwise the repeated names could fill a blank
      // US cell with a metric value, because emplace keeps the first value stored under a name and
      // blanks store none.
      if (c < metricLabel - 1 && !engine::codes::PropertyRegistry::IsBlank(value)) {
        record.Cells.emplace(header[c], value);
      }
    }
    if (metricLabel < cells->size()) record.MetricLabel = (*cells)[metricLabel].value_or("");
    // UsTables reads the type of every record without testing for it, so a record without one must
    // not get through.
    if (!record.Get("Type")) continue;  // blank trailing records
    records.push_back(std::move(record));
  }
  return records;
}

using UsColumn = Column<UsRecord>;

// Copies the source cell as text, without parsing it, so the published digits and trailing zeros
// survive.
UsColumn Us(std::string header, std::string source) {
  return {std::move(header), [source = std::move(source)](const UsRecord& r) { return r.Get(source); }};
}

// The leading columns that the US tables share; they differ just in the shape kind.
std::vector<UsColumn> UsHead(std::string_view kind) {
  return {Fixed<UsRecord>("Kind", std::string(kind)),
          Us("Name", "AISC_Manual_Label"),
          {"SecondName",
           [](const UsRecord& r) {
             return r.MetricLabel.empty() ? std::nullopt : std::optional<std::string>(r.MetricLabel);
           }},
          {"Names",
           [](const UsRecord& r) {
             // The label is read without a test, so a row with a type must have a label too. The
             // second name joins it after a bar, and only when it differs, so no name is listed
             // twice.
             std::string names = *r.Get("AISC_Manual_Label");
             if (auto edi = r.Get("EDI_Std_Nomenclature"); edi && *edi != names) names += "|" + *edi;
             return std::optional<std::string>(names);
           }},
          Fixed<UsRecord>("Regions", std::string(RegionCode::Us)),
          Us("Designation", "Type"),
          Us("WeightPerLength [lbf/ft]", "W"),
          Us("Area [in2]", "A")};
}

// The axis properties in the order of the output columns; the source's x and y are the catalogue's
// X and Y.
std::vector<UsColumn> UsAxes() {
  return {Us("SecondMomentX [in4]", "Ix"),     Us("SectionModulusX [in3]", "Sx"), Us("PlasticModulusX [in3]", "Zx"),
          Us("RadiusOfGyrationX [in]", "rx"),  Us("SecondMomentY [in4]", "Iy"),   Us("SectionModulusY [in3]", "Sy"),
          Us("PlasticModulusY [in3]", "Zy"),   Us("RadiusOfGyrationY [in]", "ry"), Us("TorsionConstant [in4]", "J")};
}

// Puts the parts one after another. Their order is the column order of the file, so moving a part
// changes the shipped bytes.
std::vector<UsColumn> Join(std::vector<std::vector<UsColumn>> parts) {
  std::vector<UsColumn> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The number of decimals written in a source text ("0.465" -> 3).
int DecimalsOf(const std::string& text) {
  // Counts the characters after the point, so the text must be a plain decimal: "12" gives 0, and
  // an exponent would be counted as decimals.
  const auto point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Writes exactly this many decimals and keeps trailing zeros: 0.93 with 3 decimals gives "0.930".
std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// The US wall thickness times a whole factor, written with the source's decimals: exact, since
// the product of a decimal and a whole number needs no more places.
UsColumn TimesWall(std::string header, int factor) {
  // A wall of "0.465" with factor 2 gives "0.930". A row without a wall thickness gets an empty
  // cell.
  return {std::move(header), [factor](const UsRecord& r) -> std::optional<std::string> {
            const auto text = r.Get("tdes");
            const auto wall = Number(text);
            if (!wall) return std::nullopt;
            return Fixed(factor * *wall, DecimalsOf(*text));
          }};
}

// One finished table: its file name within the output folder and its whole text.
struct Output {
  std::string FileName;
  std::string Text;
};

// Builds one column list per kind of shape and pairs it with the records of each type. Types with
// the same dimensions share a list, so a change to one list changes several files.
std::vector<Output> UsTables(const std::vector<UsRecord>& records) {
  // Selects copies of the records of the given types, in source order. Without a second argument
  // the function is empty and no further test applies.
  const auto ofTypes = [&records](std::initializer_list<std::string_view> types,
                                  const std::function<bool(const UsRecord&)>& keep = {}) {
    std::vector<UsRecord> selected;
    for (const UsRecord& record : records) {
      const std::string type = *record.Get("Type");
      // The whole type must match, so "W" does not take in "WT".
      if (std::find(types.begin(), types.end(), type) == types.end()) continue;
      if (keep && !keep(record)) continue;
      selected.push_back(record);
    }
    return selected;
  };
  const auto rolledI = Join({UsHead(ShapeKinds::IBeam),
                             {Us("Height [in]", "d"), Us("Width [in]", "bf"), Us("FlangeThickness [in]", "tf"),
                              Us("WebThickness [in]", "tw"), Us("FilletDistance [in]", "kdes")},
                             UsAxes(),
                             {Us("WarpingConstant [in6]", "Cw"), Us("WebSlenderness", "h/tw")}});
  // Has the I-section's columns and adds the centroid distance, the shear centre offset and the
  // two values for torsional buckling.
  const auto channel =
      Join({UsHead(ShapeKinds::Channel),
            {Us("Height [in]", "d"), Us("Width [in]", "bf"), Us("FlangeThickness [in]", "tf"),
             Us("WebThickness [in]", "tw"), Us("FilletDistance [in]", "kdes")},
            UsAxes(),
            {Us("WarpingConstant [in6]", "Cw"), Us("WebSlenderness", "h/tw"), Us("AxisDistanceY [in]", "x"),
             {"HorizontalShearCentreOffset [in]",
              [](const UsRecord& r) -> std::optional<std::string> {
                // From the centroid: the web face to the shear centre (eo) plus the web face to
                // the centroid (x).
                const auto eoText = r.Get("eo");
                const auto xText = r.Get("x");
                // Both distances are needed; with either one missing the cell stays empty rather
                // than holding half the sum.
                const auto eo = Number(eoText);
                const auto x = Number(xText);
                if (!eo || !x) return std::nullopt;
                // A sum needs no more decimals than its longer term, so nothing is rounded away:
                // "0.58" and "0.674" give "1.254".
                return Fixed(*eo + *x, std::max(DecimalsOf(*eoText), DecimalsOf(*xText)));
              }},
             Us("PolarRadiusOfGyrationAboutShearCentre [in]", "ro"), Us("FlexuralConstant", "H")}});
  // For angles the height comes from the source's b and the width from its d, whereas the flanged
  // shapes take their height from d. The source's x is the distance to the Y axis and its y the
  // distance to the X axis, so the letters cross over in the two axis distance columns.
  const auto angle = Join({UsHead(ShapeKinds::Angle),
                           {Us("Height [in]", "b"), Us("Width [in]", "d"), Us("Thickness [in]", "t"),
                            Us("FilletDistance [in]", "kdes")},
                           UsAxes(),
                           {Us("WarpingConstant [in6]", "Cw"), Us("SecondPrincipalRadiusOfGyration [in]", "rz"),
                            Us("AxisDistanceY [in]", "x"), Us("AxisDistanceX [in]", "y"),
                            Us("PolarRadiusOfGyrationAboutShearCentre [in]", "ro"), Us("FlexuralConstant", "H")}});
  const auto tee = Join({UsHead(ShapeKinds::Tee),
                         {Us("Height [in]", "d"), Us("Width [in]", "bf"), Us("FlangeThickness [in]", "tf"),
                          Us("WebThickness [in]", "tw"), Us("FilletDistance [in]", "kdes")},
                         UsAxes(),
                         {Us("WarpingConstant [in6]", "Cw"), Us("AxisDistanceX [in]", "y"),
                          Us("PolarRadiusOfGyrationAboutShearCentre [in]", "ro"), Us("FlexuralConstant", "H")}});
  // The corner radii are derived from the design wall thickness, twice it outside and once inside:
  // a wall of "0.465" gives "0.930" and "0.465".
  const auto rectangular = Join({UsHead(ShapeKinds::RectangularHollow),
                                 {Us("Height [in]", "Ht"), Us("Width [in]", "B"), Us("WallThickness [in]", "tdes"),
                                  TimesWall("OuterCornerRadius [in]", 2), TimesWall("InnerCornerRadius [in]", 1)},
                                 UsAxes()});
  const auto round = Join({UsHead(ShapeKinds::CircularHollow),
                           {Us("Height [in]", "OD"), Us("WallThickness [in]", "tdes")},
                           UsAxes()});
  // Rectangular and round hollow sections share the type "HSS". Blank cells are not stored, so the
  // presence of a width or of an outside diameter tells them apart.
  const auto hasB = [](const UsRecord& r) { return r.Get("B").has_value(); };
  const auto hasOd = [](const UsRecord& r) { return r.Get("OD").has_value(); };
  return {
      {"us-w.csv", WriteTable(rolledI, ofTypes({"W"}))},
      {"us-m.csv", WriteTable(rolledI, ofTypes({"M"}))},
      {"us-s.csv", WriteTable(rolledI, ofTypes({"S"}))},
      {"us-hp.csv", WriteTable(rolledI, ofTypes({"HP"}))},
      {"us-c.csv", WriteTable(channel, ofTypes({"C"}))},
      {"us-mc.csv", WriteTable(channel, ofTypes({"MC"}))},
      {"us-l.csv", WriteTable(angle, ofTypes({"L"}))},
      {"us-wt.csv", WriteTable(tee, ofTypes({"WT"}))},
      {"us-mt.csv", WriteTable(tee, ofTypes({"MT"}))},
      {"us-st.csv", WriteTable(tee, ofTypes({"ST"}))},
      {"us-hss-rectangular.csv", WriteTable(rectangular, ofTypes({"HSS"}, hasB))},
      {"us-hss-round.csv", WriteTable(round, ofTypes({"HSS"}, hasOd))},
      {"us-pipe.csv", WriteTable(round, ofTypes({"PIPE"}))},
  };
}

// ---- The European profile tables

struct EuRecord {
  // The whole source object, from which the columns pick their values by name.
  util::JsonValue Json;
  std::string Key;     // the source's section key ("IPE300", "RHS50x30x2_5")
  std::string Family;  // the key's letters ("IPE")
  std::string Name;    // the standard spelling ("IPE 300", "RHS 50X30X2.5")
  std::optional<std::string> Computed;  // a value computed for the row (h/tw of I-sections)

  // A member that is missing or not a number counts as absent and leaves an empty cell. A number
  // passes through a double, so its text is the one DoubleText gives.
  [[nodiscard]] std::optional<std::string> Get(const std::string& name) const {
    const auto found = Json.find(name);
    if (found == Json.end() || !found->is_number()) return std::nullopt;
    return services::DoubleText(found->get<double>());
  }
};

using EuColumn = Column<EuRecord>;

EuColumn Eu(std::string header, std::string source) {
  return {std::move(header), [source = std::move(source)](const EuRecord& r) { return r.Get(source); }};
}

// "RHS50x30x2_5" -> "RHS 50X30X2.5": the family, a space, the dimensions with "X" between them
// and the source's "_" as the decimal point.
std::string StandardName(std::string_view key, std::string_view family) {
  // The key must begin with the family. Only the part after it is rewritten, so the letters of the
  // family are left alone.
  std::string name(family);
  name += ' ';
  for (char c : key.substr(family.size())) name += c == 'x' ? 'X' : c == '_' ? '.' : c;
  return name;
}

// Reads a JSON list with one object per section. An object without "Section" throws, which ends
// the run in main's handler.
std::vector<EuRecord> ReadEu(const fs::path& file) {
  const std::string text = services::TextFiles::ReadText(file.string(), services::TextCompression::None);
  std::vector<EuRecord> records;
  for (const auto& json : util::JsonText::DeserializeValue(text)) {
    EuRecord record;
    record.Json = json;
    record.Key = json.at("Section").get<std::string>();
    // Counts the leading letters: "IPE300" stops at the 3 and gives the family "IPE". The cast is
    // needed because isalpha is undefined for negative char values.
    std::size_t letters = 0;
    while (letters < record.Key.size() && std::isalpha(static_cast<unsigned char>(record.Key[letters]))) ++letters;
    record.Family = record.Key.substr(0, letters);
    record.Name = StandardName(record.Key, record.Family);
    records.push_back(std::move(record));
  }
  return records;
}

// The leading columns of the European tables. Names holds both spellings, as in "IPE 300|IPE300",
// so the source's key is listed beside the standard name.
std::vector<EuColumn> EuHead(std::string_view kind) {
  return {Fixed<EuRecord>("Kind", std::string(kind)),
          {"Name", [](const EuRecord& r) { return std::optional<std::string>(r.Name); }},
          {"Names", [](const EuRecord& r) { return std::optional<std::string>(r.Name + "|" + r.Key); }},
          Fixed<EuRecord>("Regions", std::string(RegionCode::Europe)),
          {"Designation", [](const EuRecord& r) { return std::optional<std::string>(r.Family); }},
          Eu("WeightPerLength [kgf/m]", "m"),
          Eu("Area [cm2]", "A")};
}

std::vector<EuColumn> EuJoin(std::vector<std::vector<EuColumn>> parts) {
  std::vector<EuColumn> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The properties builder wants a material, so it gets common structural steel values.
// WebSlenderness takes just the web's height and thickness from the result.
engine::records::MemberModel Steel() {
  using numeric::Quantity;
  using numeric::UnitDefinitions;
  engine::records::MemberModel model;
  model.ElasticModulus = Quantity(UnitDefinitions::Gigapascal().Key, 210);
  model.ShearModulus = Quantity(UnitDefinitions::Gigapascal().Key, 81);
  model.UnitWeight = Quantity(UnitDefinitions::NewtonPerCubicMetre().Key, 77000);
  model.YieldStrength = Quantity(UnitDefinitions::Megapascal().Key, 235);
  return model;
}

// The web slenderness h/tw of an I-section from its shape: the table's columns read into an item,
// made into a shape, its properties built; four figures.
std::optional<std::string> WebSlenderness(const std::vector<EuColumn>& columns, const EuRecord& record) {
  // The row goes through the catalogue's own reader, so the shape is made from the same text that
  // the table will carry. The columns passed in must be those without the slenderness, which is
  // not known yet.
  const std::string text = WriteTable(columns, std::vector<EuRecord>{record});
  std::vector<engine::codes::PropertySet> items;
  std::vector<int> lines;
  std::vector<engine::project::CatalogueLoadReport> reports;
  engine::project::SectionCatalog::ReadText(text, record.Key, items, lines, reports);
  // One record must come back as exactly one item. Anything else stops the run, with the reader's
  // reasons in the message, before a table is written.
  if (items.size() != 1) {
    std::string reasons;
    for (const auto& report : reports) reasons += " " + report.Reason;
    throw std::runtime_error("cannot read the generated row of " + record.Key + ":" + reasons);
  }
  std::shared_ptr<const engine::codes::ParametricShape> shape = engine::codes::ShapeFactory::Create(items.front());
  const auto properties = engine::analysis::SectionPropertiesBuilder::Build(Steel(), nullptr, shape, 0);
  if (!properties.WebHeight || !properties.WebThickness) return std::nullopt;
  // The ratio has no unit: a web 24.86 high and 0.71 thick gives 35.014, written "35.01".
  return Significant(*properties.WebHeight / *properties.WebThickness, 4);
}

// Takes the I-sections in one list and splits them by family into files; the hollow sections come
// already separated, one list per file.
std::vector<Output> EuTables(const std::vector<EuRecord>& iSections, const std::vector<EuRecord>& rhs,
                             const std::vector<EuRecord>& shs, const std::vector<EuRecord>& chs) {
  // European tables call the strong axis y and the weak axis z, while the catalogue calls them X
  // and Y. So the source's Iy belongs under SecondMomentX, and Iz under SecondMomentY.
  const std::vector<EuColumn> strongAxis = {Eu("SecondMomentX [cm4]", "Iy"), Eu("SectionModulusX [cm3]", "Wel_y"),
                                            Eu("PlasticModulusX [cm3]", "Wpl_y"), Eu("RadiusOfGyrationX [cm]", "iy")};
  const std::vector<EuColumn> weakAxis = {Eu("SecondMomentY [cm4]", "Iz"), Eu("SectionModulusY [cm3]", "Wel_z"),
                                          Eu("PlasticModulusY [cm3]", "Wpl_z"), Eu("RadiusOfGyrationY [cm]", "iz")};
  const auto iDimensions = EuJoin({EuHead(ShapeKinds::IBeam),
                                   {Eu("Height [cm]", "h"), Eu("Width [cm]", "b"), Eu("FlangeThickness [cm]", "tf"),
                                    Eu("WebThickness [cm]", "tw"), Eu("RootRadius [cm]", "r")},
                                   strongAxis,
                                   weakAxis,
                                   {Eu("TorsionConstant [cm4]", "IT"), Eu("WarpingConstant [cm6]", "Iw")}});
  // Extends a copy, because iDimensions must stay without the slenderness column: it is what the
  // slenderness is computed from.
  auto iColumns = iDimensions;
  iColumns.push_back({"WebSlenderness", [](const EuRecord& r) { return r.Computed; }});

  // Serves both the rectangular and the square table. The wall thickness is used a second time as
  // the inner corner radius, while the outer radius is the source's own.
  const auto rectangular =
      EuJoin({EuHead(ShapeKinds::RectangularHollow),
              {Eu("Height [cm]", "h"), Eu("Width [cm]", "b"), Eu("WallThickness [cm]", "tw"),
               Eu("OuterCornerRadius [cm]", "r"), Eu("InnerCornerRadius [cm]", "tw")},
              strongAxis,
              weakAxis,
              {Eu("TorsionConstant [cm4]", "IT")}});
  // The round table's weak-axis and torsion columns are shifted by one place in the source; the
  // strong-axis values serve both axes and J is that of a tube, twice its second moment.
  const auto round = EuJoin({EuHead(ShapeKinds::CircularHollow),
                             {Eu("Height [cm]", "h"), Eu("WallThickness [cm]", "tw")},
                             strongAxis,
                             {Eu("SecondMomentY [cm4]", "Iy"), Eu("SectionModulusY [cm3]", "Wel_y"),
                              Eu("PlasticModulusY [cm3]", "Wpl_y"), Eu("RadiusOfGyrationY [cm]", "iy"),
                              {"TorsionConstant [cm4]", [](const EuRecord& r) -> std::optional<std::string> {
                                 // A second moment of 8423.5 doubles to 16847 and is written to
                                 // four figures as "16850".
                                 const auto i = Number(r.Get("Iy"));
                                 if (!i) return std::nullopt;
                                 return Significant(2.0 * *i, 4);
                               }}}});

  std::map<std::string, std::vector<EuRecord>> byFamily;
  // Taken by value, since the record is filled in and then moved into its group. The slenderness
  // must be set before the move, because the table reads it from the stored record.
  for (EuRecord record : iSections) {
    record.Computed = WebSlenderness(iDimensions, record);
    byFamily[record.Family].push_back(std::move(record));
  }
  std::vector<Output> outputs;
  // Just these four families get a file; a section of another family is computed but not written.
  // A family without sections still gives a file, with the header alone, because the map look-up
  // creates an empty list.
  for (const auto& family : {"IPE", "HEA", "HEB", "HEM"}) {
    // The family is in capitals and the file name in small letters: "eu-IPE.csv" becomes
    // "eu-ipe.csv".
    std::string fileName = std::string("eu-") + family + ".csv";
    std::transform(fileName.begin(), fileName.end(), fileName.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    outputs.push_back({fileName, WriteTable(iColumns, byFamily[family])});
  }
  outputs.push_back({"eu-rhs.csv", WriteTable(rectangular, rhs)});
  outputs.push_back({"eu-shs.csv", WriteTable(rectangular, shs)});
  outputs.push_back({"eu-chs.csv", WriteTable(round, chs)});
  return outputs;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2 and a failed run with 1, so a calling script can tell them apart.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    const fs::path source = argv[1];
    const fs::path output = argv[2];
    // Every source is read and every table built before the first file is written, so an
    // unreadable source leaves the output folder as it was. A failed write can still leave some of
    // the files replaced.
    std::vector<Output> outputs = UsTables(ReadUs(source / "aisc-shapes-database-v16.0.csv"));
    const fs::path eu = source / "eu-profiles";
    // The four lists have the same type, so the compiler cannot catch a swap: the order must be
    // I-sections, rectangular, square, round.
    for (Output& table : EuTables(ReadEu(eu / "i_profiles_euro.json"), ReadEu(eu / "rhs_profiles_euro.json"),
                                  ReadEu(eu / "shs_profiles_euro.json"), ReadEu(eu / "chs_profiles_euro.json"))) {
      outputs.push_back(std::move(table));
    }
    // Pairs of resource name and text. The name comes first so that the sort below goes by name.
    std::vector<std::pair<std::string, std::string>> resources;
    for (const Output& table : outputs) {
      services::TextFiles::WriteText((output / table.FileName).string(), table.Text, services::TextCompression::None);
      // The index needs the full resource name, not the bare file name: prefix, separator, file
      // name.
      resources.emplace_back(std::string(SectionCatalog::kPrefix) + std::string(SectionCatalog::kSeparator) +
                                 table.FileName,
                             table.Text);
    }
    // In the order the catalogue lists its resources.
    std::sort(resources.begin(), resources.end());
    // Built from the same texts that were just written, so the index and the tables belong
    // together. Changing a table by hand would leave the index behind.
    const std::string index = SectionCatalog::BuildNameIndex(resources);
    // Drops the prefix and one more character, the separator, from the resource name to get the
    // file's path within the output folder. This relies on a separator of one character.
    const fs::path indexFile =
        output / fs::path(SectionCatalog::kIndexResource.substr(SectionCatalog::kPrefix.size() + 1));
    services::TextFiles::WriteText(indexFile.string(), index, services::TextCompression::None);
    std::printf("%zu catalogue files and their name index written to %s\n", outputs.size(), output.string().c_str());
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "catalogue_generator: %s\n", failure.what());
    return 1;
  }
}
