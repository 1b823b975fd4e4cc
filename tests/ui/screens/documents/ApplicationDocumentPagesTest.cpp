// The application's document pages over the store: the design part binds the stored design of a
// key (none: a new default design; a key with nothing stored: false, the bound design kept), and
// the page controllers' document code writes an edited design back under its own identifier, into
// the collection it came from.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "tests/ui/screens/documents/DocumentsFixture.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/documents/ApplicationDocumentPages.h"
#include "util/base/GuidText.h"

namespace documentstests {
namespace {

using engine::project::DocumentCollections;

class ApplicationDocumentPagesTest : public DocumentsTest {
 protected:
  std::shared_ptr<const engine::records::DesignInput> Bound(const ui::screens::DesignPart& part) {
    return std::dynamic_pointer_cast<const engine::records::DesignInput>(part.Controller->Presenter().Source());
  }
};

TEST_F(ApplicationDocumentPagesTest, ThePartBindsTheStoredDesignKeepsItForAMissingKeyAndMakesADefaultForNone) {
  const std::string id = StoreTitledDesign("Beam B1", "Level 2");
  ui::screens::ApplicationDocumentPages pages;
  const auto part = pages.MakeDesignPart(key_);
  ASSERT_TRUE(part && part->Controller && part->Editor);

  ASSERT_TRUE(pages.PresentDesign(*part, key_, id, DocumentCollections::Designs));
  ASSERT_TRUE(Bound(*part));
  EXPECT_EQ(Bound(*part)->Id, id);
  EXPECT_EQ(Bound(*part)->Text3, "Beam B1");

  EXPECT_FALSE(pages.PresentDesign(*part, key_, util::GuidText::NewShortId(), DocumentCollections::Designs));
  EXPECT_EQ(Bound(*part)->Id, id);

  ASSERT_TRUE(pages.PresentDesign(*part, key_, std::nullopt, DocumentCollections::Designs));
  ASSERT_TRUE(Bound(*part) && Bound(*part)->Id);
  EXPECT_NE(*Bound(*part)->Id, id);
}

TEST_F(ApplicationDocumentPagesTest, AnEditedDesignIsStoredBackUnderItsOwnIdentifierWithItsLength) {
  const std::string id = StoreTitledDesign("Beam B1", "Level 2");
  ui::screens::ApplicationDocumentPages pages;
  const auto part = pages.MakeDesignPart(key_);
  ASSERT_TRUE(part && pages.PresentDesign(*part, key_, id, DocumentCollections::Designs));
  auto source = part->Controller->Presenter().Source();
  auto* design = dynamic_cast<engine::records::DesignInput*>(source.get());
  ASSERT_NE(design, nullptr);
  design->Text3 = "Beam B1, checked";

  ui::screens::StoredDesignDocuments documents;
  (void)documents.Save(nullptr, source, nullptr, key_);
  const auto stored = engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Text3, "Beam B1, checked");
  // The editor is set up along the design's own span.
  const auto ends = documents.EndsOf(nullptr, source);
  ASSERT_TRUE(ends.First && design->Length);
  EXPECT_DOUBLE_EQ(ends.First->BaseValue(), design->Length->BaseValue());
  EXPECT_FALSE(ends.Second);
}

// A received design lies among the imported designs only: an edit in the part must go back there.
TEST_F(ApplicationDocumentPagesTest, ThePartStoresAnEditIntoTheCollectionOfThePresentedDesign) {
  const std::string imported(engine::project::ProjectDocuments::ImportedDesigns);
  const std::string id = StoreTitledDesign("Received beam", "Level 2");
  const auto received = engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
  engine::project::DesignStore::SaveChecked(imported, *received, key_);
  ASSERT_TRUE(engine::project::DesignStore::Remove(DocumentCollections::Designs, id, key_));

  ui::screens::ApplicationDocumentPages pages;
  const auto part = pages.MakeDesignPart(key_);
  ASSERT_TRUE(part && part->Documents);
  EXPECT_FALSE(pages.PresentDesign(*part, key_, id, DocumentCollections::Designs));
  ASSERT_TRUE(pages.PresentDesign(*part, key_, id, imported));
  auto* design = dynamic_cast<engine::records::DesignInput*>(part->Controller->Presenter().Source().get());
  ASSERT_NE(design, nullptr);
  design->Text3 = "Received beam, checked";
  part->Controller->Binding().RunUnderLock();
  const auto stored = engine::project::DesignStore::Load(key_, imported, id, std::nullopt);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Text3, "Received beam, checked");
  EXPECT_FALSE(engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt));

  // A new default design is the user's own again.
  ASSERT_TRUE(pages.PresentDesign(*part, key_, std::nullopt, DocumentCollections::Designs));
  EXPECT_EQ(part->Documents->Collection(), DocumentCollections::Designs);
}

}  // namespace
}  // namespace documentstests
