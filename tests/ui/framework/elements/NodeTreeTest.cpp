// The node tree (attach, visits, notifications) and the page host.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/framework/elements/Node.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PageHost.h"

namespace nodetests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::FrameworkObject;
using ui::framework::INode;
using ui::framework::NodeTree;

// Checks how a node tree is built and notified, and how a page is set up by its host. The test
// nodes log each call that matters and return whatever their Make function gives, so a test shapes
// a tree by wiring Make for creation and Children for the walks. The two are independent, and a
// chain that is both attached and walked needs both. Creation runs down the chain until a child is
// not a node, then each node is completed on the way back up. Nodes, listeners and pages hold the
// test's log by reference, so the log must outlive them.
struct Plain : FrameworkObject {};

// Writes into the same log as the nodes, so its line shows whether the listener is told before or
// after the walk.
class Listener : public ui::framework::INodeListener {
 public:
  explicit Listener(Lines& log) : log_(log) {}
  void Attached() override { log_.push_back("listener attached"); }
  void Detached() override { log_.push_back("listener detached"); }

 private:
  Lines& log_;
};

// A node that logs every call as "<name>.<call>" and makes the child it is given.
class LogNode : public INode {
 public:
  LogNode(std::string name, Lines& log) : name_(std::move(name)), log_(log) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  // Left empty, CreateChild returns null, which is how the tests get a node that makes no child.
  std::function<std::shared_ptr<FrameworkObject>()> Make;
  // Read by ForEachChild only. AddChild does not fill it, so a test must set it for a walk to go
  // deeper.
  std::vector<std::shared_ptr<INode>> Children;
  // Null means that nobody is told at the end of a notification.
  std::shared_ptr<ui::framework::INodeListener> NodeListener;

  std::shared_ptr<FrameworkObject> CreateChild(const std::any& key) override {
    Log("create " + std::any_cast<std::string>(key));
    return Make ? Make() : nullptr;
  }
  void AddChild(const std::shared_ptr<FrameworkObject>& /*child*/) override { Log("add child"); }
  void SetKey(const std::any& /*key*/) override { Log("set key"); }
  void OnChildAttached() override { Log("child attached"); }
  void ForEachChild(const std::function<void(INode&)>& action) const override {
    for (const auto& child : Children) action(*child);
  }
  void OnTreeChanged() override { Log("tree changed"); }
  void OnAttached() override { Log("attached"); }
  void OnDetached() override { Log("detached"); }
  void OnPageAppearing() override {}
  void HandleValue(const std::any& /*value*/) override {}
  [[nodiscard]] std::shared_ptr<ui::framework::INodeListener> Listener() const override { return NodeListener; }
  void Release() override {}
  void SetParent(const std::shared_ptr<INode>& /*parent*/) override { Log("set parent"); }

 private:
  void Log(const std::string& call) { log_.push_back(name_ + "." + call); }
  std::string name_;
  Lines& log_;
};

// A node that is also node content, as every node child must be.
class ContentNode : public LogNode, public ui::framework::INodeContent {
  using LogNode::LogNode;
};

// The key is wrapped as a std::string on purpose: CreateChild reads it with any_cast<std::string>,
// which would throw for a bare literal stored as const char*.
const std::any kKey = std::string("k");

// A child that is not a node ends the descent. It comes back as it is, and the node gets no add,
// key or attached call.
TEST(NodeTree, APlainChildIsReturnedAndAttachesNothing) {
  Lines log;
  const auto node = std::make_shared<ContentNode>("N", log);
  const auto plain = std::make_shared<Plain>();
  node->Make = [plain] { return plain; };
  EXPECT_EQ(NodeTree::CreateChild(node, kKey), plain);
  EXPECT_EQ(log, Lines{"N.create k"});
  // CreateChild passes a null child on without failing; AttachChild is the one that rejects it, as
  // a later test shows.
  node->Make = nullptr;
  EXPECT_EQ(NodeTree::CreateChild(node, kKey), nullptr);
}

TEST(NodeTree, AChainOfThreeNodesAttachesTheLeafFirstAndTheRootLast) {
  Lines log;
  const auto root = std::make_shared<ContentNode>("R", log);
  const auto mid = std::make_shared<ContentNode>("M", log);
  const auto leaf = std::make_shared<ContentNode>("L", log);
  root->Make = [mid] { return mid; };
  mid->Make = [leaf] { return leaf; };
  // The chain ends here, because a Plain object has no CreateChild to go on with.
  leaf->Make = [] { return std::make_shared<Plain>(); };
  // Set by hand for the tree walks, since the logging nodes do not store the children they are
  // given.
  root->Children = {mid};
  mid->Children = {leaf};

  NodeTree::AttachChild(root, kKey);

  // Each completed node starts a walk at itself, so a deeper node hears "tree changed" more often:
  // L three times, M twice and R once.
  EXPECT_EQ(log, (Lines{"R.create k", "M.create k", "L.create k",
                        // the leaf completes first, its walk starting at itself
                        "L.add child", "L.set key", "L.child attached", "L.tree changed",
                        "M.add child", "L.set parent", "M.set key", "M.child attached", "M.tree changed",
                        "L.tree changed",
                        // the root last, its walk over the whole chain
                        "R.add child", "M.set parent", "R.set key", "R.child attached", "R.tree changed",
                        "M.tree changed", "L.tree changed"}));
}

TEST(NodeTree, ANodeChildThatIsNotNodeContentFailsBeforeAnythingIsAttached) {
  Lines log;
  const auto root = std::make_shared<ContentNode>("R", log);
  // LogNode is a node but lacks INodeContent, which ContentNode adds.
  const auto bare = std::make_shared<LogNode>("B", log);
  root->Make = [bare] { return bare; };
  testsupport::ExpectFailure<services::InvalidCastError>([&] { NodeTree::AttachChild(root, kKey); },
                                                         "a node made a child node that is not node content");
  // The missing "B.create k" shows that the check comes before the descent into B, and no add, key
  // or attached call reached R.
  EXPECT_EQ(log, Lines{"R.create k"});
}

TEST(NodeTree, ANodeThatMakesNoChildFailsWithANullReference) {
  Lines log;
  const auto root = std::make_shared<ContentNode>("R", log);
  testsupport::ExpectFailure<services::NullReferenceError>([&] { NodeTree::AttachChild(root, kKey); },
                                                           "a node made no child for its key");
}

// A walk finishes the subtree of A before it goes on to B, so A1 comes between them. Both
// notifications use this order; VisitAndNotifyA calls OnAttached and VisitAndNotifyB calls
// OnDetached.
TEST(NodeTree, VisitIsPreOrderAndTheNotificationsEndWithTheListener) {
  Lines log;
  const auto root = std::make_shared<ContentNode>("R", log);
  const auto a = std::make_shared<ContentNode>("A", log);
  const auto a1 = std::make_shared<ContentNode>("A1", log);
  const auto b = std::make_shared<ContentNode>("B", log);
  root->Children = {a, b};
  a->Children = {a1};

  Lines visited;
  NodeTree::Visit(*root, [&](INode& node) { visited.push_back(dynamic_cast<LogNode&>(node).Name()); });
  EXPECT_EQ(visited, (Lines{"R", "A", "A1", "B"}));

  NodeTree::VisitAndNotifyA(*root);  // no listener: stops quietly after the walk
  EXPECT_EQ(log, (Lines{"R.attached", "A.attached", "A1.attached", "B.attached"}));
  log.clear();
  // The listener hangs on the node that the notification starts from, and it is told once, after
  // the last node.
  root->NodeListener = std::make_shared<Listener>(log);
  NodeTree::VisitAndNotifyB(*root);
  EXPECT_EQ(log, (Lines{"R.detached", "A.detached", "A1.detached", "B.detached", "listener detached"}));
}

// A page that logs its set-up calls.
class LogPage : public ui::framework::IHostedPage {
 public:
  explicit LogPage(Lines& log) : log_(log) {}
  // What Controller() reports. A non-null value tells the host that the page is already bound, and
  // SetController does not change it here.
  std::shared_ptr<FrameworkObject> Bound;
  std::any Route;
  std::uint8_t Flag = 0;

  [[nodiscard]] std::shared_ptr<FrameworkObject> Controller() const override { return Bound; }
  void SetRoute(const std::any& route) override {
    Route = route;
    log_.push_back("route");
  }
  void SetParameterText(const std::optional<std::string>& text) override {
    // A missing text is logged as "none", which keeps it apart from an empty one.
    log_.push_back("parameter " + text.value_or("none"));
  }
  void SetStyleFlag(std::uint8_t flag) override {
    Flag = flag;
    log_.push_back("style flag");
  }
  void SetController(const std::shared_ptr<FrameworkObject>& /*controller*/) override { log_.push_back("controller"); }
  void Prepare() override { log_.push_back("prepare"); }
  void Load() override { log_.push_back("load"); }
  std::shared_ptr<FrameworkObject> Open(const std::shared_ptr<FrameworkObject>& argument) override {
    log_.push_back("open");
    // Gives back its own argument, so the test can tell both what was passed in and that the
    // result of Open is returned.
    return argument;
  }

 private:
  Lines& log_;
};

TEST(PageHost, AttachPageSetsThePageUpInOrderAndReturnsWhatOpenGives) {
  Lines log;
  LogPage page(log);
  const auto argument = std::make_shared<Plain>();
  const auto controller = std::make_shared<Plain>();
  // The flag 0x1FF has nine bits and the page's flag has eight, so 0xFF arrives and the top bit is
  // lost.
  const auto opened = ui::framework::PageHost::AttachPage(std::any(41), std::string("{\"a\":1}"), page, argument,
                                                          controller, 0x1FF);
  EXPECT_EQ(opened, argument);
  EXPECT_EQ(log, (Lines{"route", "parameter {\"a\":1}", "style flag", "controller", "prepare", "load", "open"}));
  EXPECT_EQ(std::any_cast<int>(page.Route), 41);
  EXPECT_EQ(page.Flag, 0xFF);  // the flag's low byte
}

// A non-null Controller() ends AttachPage at once. The argument and the controller passed in are
// fresh objects, so the result can only be the page's own.
TEST(PageHost, ABoundPageReturnsItsControllerAndIsNotSetUpAgain) {
  Lines log;
  LogPage page(log);
  page.Bound = std::make_shared<Plain>();
  const auto opened = ui::framework::PageHost::AttachPage(std::any(), std::nullopt, page, std::make_shared<Plain>(),
                                                          std::make_shared<Plain>(), 1);
  EXPECT_EQ(opened, page.Bound);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace nodetests
