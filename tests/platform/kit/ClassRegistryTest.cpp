// The class registry: creation by name, the hierarchy, generic classes and refused names.
#include "platform/kit/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// A concrete class of the test's own, so that a cast to it shows that a registered factory made
// the object.
class Widget : public PlatformObject {
 public:
  int made = 1;
};

TEST(ClassRegistry, CreatesByNameAndKnowsTheHierarchyThroughEveryLevel) {
  ClassRegistry registry;
  // Counts runs of the base_View factory alone; creating a class two levels below it must leave
  // the count at 0.
  int factoryCalls = 0;
  registry.Register("base_View", ClassRegistry::kRootClass, [&] {
    ++factoryCalls;
    return std::make_shared<Widget>();
  });
  // A superclass has to be registered before its subclasses, so the chain is built from the root
  // downwards.
  registry.Register("tovmar_view_NativeIosView", "base_View", [] { return std::make_shared<Widget>(); });
  registry.Register("tovmar_view_NativeIosViewStrongReference", "tovmar_view_NativeIosView",
                    [] { return std::make_shared<Widget>(); });

  const auto object = registry.Create("tovmar_view_NativeIosViewStrongReference");
  ASSERT_NE(nullptr, std::dynamic_pointer_cast<Widget>(object));
  // All three classes make the same C++ type, so this name can only come from the registration and
  // not from the object's type.
  EXPECT_EQ("tovmar_view_NativeIosViewStrongReference", object->ClassName());
  EXPECT_EQ(0, factoryCalls) << "only the named class's factory runs";
  // The root class can be created in a registry where nobody registered it.
  EXPECT_EQ("Object", registry.Create("Object")->ClassName());

  struct Case {
    const char* name;
    const char* super;
    bool expected;
  };
  // The relation reaches through all levels up to the root, includes the class itself and does not
  // run downwards. An unknown name on either side answers false instead of failing.
  const Case cases[] = {
      {"tovmar_view_NativeIosViewStrongReference", "tovmar_view_NativeIosView", true},
      {"tovmar_view_NativeIosViewStrongReference", "base_View", true},
      {"tovmar_view_NativeIosViewStrongReference", "Object", true},
      {"base_View", "base_View", true},
      {"base_View", "tovmar_view_NativeIosView", false},
      {"unknown", "Object", false},
      {"base_View", "unknown", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.super);
    EXPECT_EQ(c.expected, registry.IsKindOf(c.name, c.super));
  }
  // This gives the direct superclass only, and the root has none.
  EXPECT_EQ("base_View", registry.SuperclassOf("tovmar_view_NativeIosView"));
  EXPECT_FALSE(registry.SuperclassOf("Object").has_value());
}

TEST(ClassRegistry, AGenericClassIsRefusedWithoutCallingItsFactory) {
  ClassRegistry registry;
  int factoryCalls = 0;
  // Registering a generic name is allowed; the refusal comes only when an object is asked for.
  registry.Register("tovmar_view_NativeIosListView_2", ClassRegistry::kRootClass, [&] {
    ++factoryCalls;
    return std::make_shared<Widget>();
  });
  testsupport::ExpectFailure<GenericClassError>(
      [&] { (void)registry.Create("tovmar_view_NativeIosListView_2"); },
      "the generic class \"tovmar_view_NativeIosListView_2\" cannot be created by name: it is made only for its type "
      "arguments");
  EXPECT_EQ(0, factoryCalls);
  // The refused creation leaves the class in the hierarchy, so questions about its kind still get
  // an answer.
  EXPECT_TRUE(registry.IsKindOf("tovmar_view_NativeIosListView_2", "Object"));

  struct Case {
    const char* name;
    bool generic;
  };
  // A generic name ends in an underscore and digits with something in front: "X_10" qualifies,
  // "ends_" lacks the digits and "_2" lacks the front part. Underscores elsewhere do not count, as
  // the document picker's name shows.
  const Case cases[] = {{"tovmar_view_NativeIosListView_2", true},
                        {"X_10", true},
                        {"morvant_ios_view_NativeIosOpenFileDialog_CustomDocumentPicker", false},
                        {"AppDelegate", false},
                        {"ends_", false},
                        {"_2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.generic, ClassRegistry::IsGenericName(c.name));
  }
}

TEST(ClassRegistry, RefusedNamesAreNamedInTheFailure) {
  ClassRegistry registry;
  registry.Register("AppDelegate", "Object", [] { return std::make_shared<Widget>(); });
  // Each row holds a label, the action, the check for the exception type and the exact message.
  // The factories that return nullptr are never run, because Register throws first.
  testsupport::ExpectFailures({
      {"unknown class", [&] { (void)registry.Create("NoSuchDelegate"); },
       testsupport::FailsWith<std::invalid_argument>, "no class is registered as \"NoSuchDelegate\""},
      {"second registration", [&] { registry.Register("AppDelegate", "Object", [] { return nullptr; }); },
       testsupport::FailsWith<std::logic_error>, "the class \"AppDelegate\" is registered already"},
      {"unknown superclass", [&] { registry.Register("Child", "Parent", [] { return nullptr; }); },
       testsupport::FailsWith<std::invalid_argument>, "the superclass \"Parent\" of \"Child\" is not registered"},
      {"no factory", [&] { registry.Register("Plain", "Object", nullptr); }, testsupport::FailsWith<std::invalid_argument>,
       "the class \"Plain\" needs a factory"},
  });
  // Register does not run the factory, so a factory that yields null is accepted here. Create
  // notices the missing object and throws, so its caller does not receive a null pointer.
  registry.Register("Empty", "Object", [] { return std::shared_ptr<PlatformObject>(); });
  testsupport::ExpectFailure<std::logic_error>([&] { (void)registry.Create("Empty"); },
                                               "the factory of \"Empty\" made no object");
}

}  // namespace
}  // namespace platform
