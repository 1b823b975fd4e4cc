// DocumentJson: the one JSON form of every stored document: designs with every nested record,
// shape models, project documents and document packages.
//
// One explicit mapping per record (no reflection), in the conventions of util::StoredJson that
// the stored materials follow as well: member names are the field names, absent optionals are
// left out, a quantity is {"Value": <number>, "Unit": "<symbol>"} with "DisplayUnit" when it has
// one, a decimal is the JSON string of its exact text, item sets and arrays are JSON arrays in
// their order, a unit map is an object of kind tag -> unit symbol.
//
// Reading validates, because documents come from files and from other devices: a document over
// 16 MiB is refused before it is parsed; unknown members are ignored and reported; a missing
// required member, a unit symbol the catalogue does not know, a quantity of the wrong kind for
// its member, a number that is not finite, a member length, section area, second moment,
// modulus, unit weight or strength that is not positive, a position below 0, a repeated entry
// id, or a design-parameter override that DesignParameterCheck rejects refuses the whole
// document with util::StoredDocumentError naming the member ("Model.ElasticModulus.Value").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::records {
struct DesignInput;
class ShapeModel;
struct ProjectDocument;
struct DocumentPackage;
}  // namespace engine::records

namespace engine::project {

enum class JsonLayout { OneLine, Indented };

template <class T>
struct DocumentReading {
  std::shared_ptr<T> Document;
  // One line per ignored member.
  std::vector<std::string> Reports;
};

class DocumentJson {
 public:
  // The document's text. util::StoredDocumentError naming the member for a value its reader
  // would refuse: a number that is not finite, a unit that is not in the catalogue.
  [[nodiscard]] static std::string Write(const records::DesignInput& design, JsonLayout layout = JsonLayout::OneLine);
  [[nodiscard]] static std::string Write(const records::ShapeModel& shape, JsonLayout layout = JsonLayout::OneLine);
  [[nodiscard]] static std::string Write(const records::ProjectDocument& project,
                                         JsonLayout layout = JsonLayout::OneLine);
  [[nodiscard]] static std::string Write(const records::DocumentPackage& package,
                                         JsonLayout layout = JsonLayout::OneLine);

  // The document the text holds, as the writer wrote it; util::StoredDocumentError as above.
  [[nodiscard]] static DocumentReading<records::DesignInput> ReadDesign(std::string_view text);
  [[nodiscard]] static DocumentReading<records::ShapeModel> ReadShape(std::string_view text);
  [[nodiscard]] static DocumentReading<records::ProjectDocument> ReadProject(std::string_view text);
  [[nodiscard]] static DocumentReading<records::DocumentPackage> ReadPackage(std::string_view text);
};

}  // namespace engine::project
