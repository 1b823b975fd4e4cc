// Reading the command's input: a design document (the JSON form of a design) or a design bundle
// (a document package holding a design and its custom shape), and the tests the command makes
// before it calculates.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::records {
struct DesignInput;
class ShapeModel;
struct CalculationInputBlock;
}  // namespace engine::records

namespace app::cli {

// A document the command cannot read, or inputs it cannot calculate. The message names the
// member ("Summary.Section.Reference1") and what was wrong.
class InputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct LoadedDesign {
  // Completed with the current application context's settings.
  std::shared_ptr<engine::records::DesignInput> Design;
  // The bundle's custom shape; absent for a design on a catalogue section.
  std::shared_ptr<const engine::records::ShapeModel> Shape;
  bool FromBundle = false;
  // One line per member the reader ignored.
  std::vector<std::string> Reports;
};

class DesignFile {
 public:
  // The design the file holds. InputError naming the file for a folder, a file that cannot be
  // read and a document over the size limit (found before reading where the file has a size; a
  // device or pipe is read no further than the limit), and naming the member for a document the
  // reader refuses (not JSON, a unit the catalogue does not
  // know, a quantity of the wrong kind, a length that is not above 0), for a document of another
  // kind and for a bundle without a design.
  [[nodiscard]] static LoadedDesign Read(const std::filesystem::path& file);
  // The same for the document's text.
  [[nodiscard]] static LoadedDesign ReadText(std::string_view text);

  // InputError naming the member for a design without a length, member summary or member model,
  // and for a section that does not resolve (no shape and no catalogue name, or a name the
  // current section catalogue does not hold). Needs the section catalogue of start-up.
  static void CheckCalculable(const LoadedDesign& loaded);
  // InputError with the reason when the collected inputs cannot be calculated.
  static void CheckInputs(const engine::records::CalculationInputBlock& inputs);
};

}  // namespace app::cli
