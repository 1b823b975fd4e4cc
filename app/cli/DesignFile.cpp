/*
 * Turns a path or a JSON text into a completed design, with failures worded for the user as
 * InputError. Read fetches the text within the size limit and passes it to ReadText, which parses
 * it once to choose the bundle or the plain design reader; the chosen one then reads the same text
 * into records. The checks are separate later steps, first on the loaded design and then on the
 * inputs collected from it. Reading takes settings from the current application context, so
 * start-up must have published one.
 */
#include "app/cli/DesignFile.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/calculation/cases/InputCheck.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "engine/records/DocumentPackage.h"
#include "services/app/ApplicationContext.h"
#include "services/core/TextFiles.h"
#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"

namespace app::cli {

namespace {

using engine::records::DocumentKinds;

// A bundle is a package: it carries the package kind and a design of its own.
bool IsBundle(const util::JsonValue& value) {
  if (!value.is_object()) return false;
  const auto kind = value.find("Kind");
  const bool packageKind = kind != value.end() && kind->is_string() && kind->get<std::string>() == DocumentKinds::Package;
  // The presence of a key is enough, so a package with "Design": null still goes to ReadBundleText
  // and its message about the missing design. A package with neither key goes to the plain design
  // reader.
  return packageKind && (value.contains("Design") || value.contains("CurrentDesign"));
}

// The settings are applied to a copy, because a bundle gives its design out as const.
std::shared_ptr<engine::records::DesignInput> Completed(const engine::records::DesignInput& design) {
  auto completed = std::make_shared<engine::records::DesignInput>(design);
  engine::records::DesignInput::ApplySettings(*completed, *services::ApplicationContext::CurrentSettings());
  return completed;
}

LoadedDesign ReadDesignText(std::string_view text) {
  auto reading = engine::project::DocumentJson::ReadDesign(text);
  const auto& kind = reading.Document->Kind;
  // A document without a Kind is accepted as a design; only a different Kind is refused.
  if (kind && *kind != DocumentKinds::Design) {
    throw InputError("member Kind: \"" + *kind + "\" is neither a design (\"" + std::string(DocumentKinds::Design) +
                     "\") nor a design bundle");
  }
  LoadedDesign loaded;
  loaded.Design = Completed(*reading.Document);
  loaded.Reports = std::move(reading.Reports);
  return loaded;
}

LoadedDesign ReadBundleText(std::string_view text) {
  auto reading = engine::project::DocumentJson::ReadPackage(text);
  const auto& package = *reading.Document;
  std::shared_ptr<const engine::records::DesignInput> design = package.Design;
  std::shared_ptr<const engine::records::ShapeModel> shape = package.Shape;
  // A design held directly by the package wins. Otherwise design and shape are both taken from
  // CurrentDesign, even if its shape is absent, so a design is never paired with the shape of
  // another.
  if (!design && package.CurrentDesign) {
    design = package.CurrentDesign->Design;
    shape = package.CurrentDesign->Shape;
  }
  if (!design) throw InputError("member Design: a design bundle must hold a design");
  LoadedDesign loaded;
  loaded.Design = Completed(*design);
  loaded.Shape = std::move(shape);
  loaded.FromBundle = true;
  loaded.Reports = std::move(reading.Reports);
  return loaded;
}

}  // namespace

LoadedDesign DesignFile::Read(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code error;
  // With the error code this call does not throw. A missing file is neither a folder nor a regular
  // file, so it skips the size test and is left to the read below.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::is_directory(status)) throw InputError(name + ": is a folder, not a file");
  std::string text;
  try {
    // A file's size is known before it is read; a device or a pipe is read up to the limit and
    // one byte more, so neither a huge nor an endless input takes more memory than that.
    if (std::filesystem::is_regular_file(status)) {
      util::StoredJson::CheckDocumentSize(static_cast<std::size_t>(std::filesystem::file_size(file)));
    }
    // Handlers are tried in order, so the general one stands last; earlier it would also take the
    // over-limit case and report it as a file that cannot be read.
    text = services::TextFiles::ReadText(name, services::TextCompression::None, util::StoredJson::kMaxDocumentBytes);
  } catch (const util::StoredDocumentError& e) {
    throw InputError(name + ": " + e.what());
  } catch (const std::length_error&) {
    throw InputError(name + ": the document is over the limit of " +
                     std::to_string(util::StoredJson::kMaxDocumentBytes) + " bytes");
  } catch (const std::exception&) {
    throw InputError(name + ": the file cannot be read");
  }
  try {
    // Parsing has its own try block so that its messages survive, with the file name put in front:
    // "beam.json: member Design: a design bundle must hold a design".
    return ReadText(text);
  } catch (const std::exception& e) {
    throw InputError(name + ": " + e.what());
  }
}

LoadedDesign DesignFile::ReadText(std::string_view text) {
  try {
    // The size is tested here as well, since callers may pass a text that did not come through
    // Read.
    util::StoredJson::CheckDocumentSize(text.size());
    util::JsonValue value;
    try {
      value = util::JsonText::DeserializeValue(text);
    } catch (const std::exception& e) {
      throw InputError(std::string("the document is not JSON: ") + e.what());
    }
    return IsBundle(value) ? ReadBundleText(text) : ReadDesignText(text);
  } catch (const util::StoredDocumentError& e) {
    throw InputError(e.what());
  }
}

// The three members are tested before Resolve because Summary is dereferenced there. When nothing
// resolves, a custom shape is blamed first, then a missing section name, and last a name the
// catalogue does not hold.
void DesignFile::CheckCalculable(const LoadedDesign& loaded) {
  const auto& design = *loaded.Design;
  if (!design.Length) throw InputError("member Length: missing; the member's length is needed");
  if (!design.Summary) throw InputError("member Summary: missing; the member's section is needed");
  if (!design.Model) throw InputError("member Model: missing; the member's material is needed");
  const auto resolved = engine::project::MemberDefinition::Resolve(loaded.Shape, *design.Summary);
  if (resolved.Resolved) return;
  if (loaded.Shape) throw InputError("member Shape: the bundle's custom shape cannot be built");
  const auto& section = design.Summary->Section;
  if (!section || !section->Reference1) {
    throw InputError("member Summary.Section.Reference1: missing; a catalogue section name (or a bundle with a custom "
                     "shape) is needed");
  }
  throw InputError("member Summary.Section.Reference1: \"" + *section->Reference1 +
                   "\" is not a section of the catalogue");
}

void DesignFile::CheckInputs(const engine::records::CalculationInputBlock& inputs) {
  if (auto reason = engine::calculation::InputCheck::Validate(inputs)) throw InputError(*reason);
}

}  // namespace app::cli
