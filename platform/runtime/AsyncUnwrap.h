// Unwrapped: the task of a task as one task, for continuations that start further asynchronous
// work (AsyncTask::Then gives the continuation's task itself as its value).
#pragma once

#include <exception>
#include <type_traits>

#include "platform/runtime/AsyncTask.h"

namespace platform {

// Completes as the task the outer task answers does: with its value or failure, or with the
// outer task's own failure.
template <class T>
AsyncTask<T> Unwrapped(const AsyncTask<AsyncTask<T>>& outer) {
  TaskSource<T> source;
  AsyncTask<T> result = source.Task();
  (void)outer.Then([source](const AsyncTask<AsyncTask<T>>& done) mutable {
    try {
      (void)done.Result().Then([source](const AsyncTask<T>& inner) mutable {
        try {
          if constexpr (std::is_void_v<T>) {
            inner.Result();
            source.SetResult();
          } else {
            source.SetResult(inner.Result());
          }
        } catch (...) {
          source.SetFailure(std::current_exception());
        }
      });
    } catch (...) {
      source.SetFailure(std::current_exception());
    }
  });
  return result;
}

}  // namespace platform
