// The bridge from the engine's futures to the screens' tasks.
#include "ui/screens/services/detail/FutureTask.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/TaskPool.h"

namespace ui::screens::detail {

namespace {

void CompleteFrom(std::future<std::string>& future, platform::TaskSource<std::string>& source) {
  try {
    source.SetResult(future.get());
  } catch (...) {
    source.SetFailure(std::current_exception());
  }
}

}  // namespace

platform::AsyncTask<std::string> TaskOfFuture(std::future<std::string> future) {
  platform::TaskSource<std::string> source;
  if (future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    CompleteFrom(future, source);
    return source.Task();
  }
  // A pool action must be copyable; the future is not.
  auto pending = std::make_shared<std::future<std::string>>(std::move(future));
  platform::Runtime::Pool()->Post([pending, source]() mutable { CompleteFrom(*pending, source); });
  return source.Task();
}

}  // namespace ui::screens::detail
