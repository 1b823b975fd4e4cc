// Arrays and jagged matrices that records refer to rather than hold.
//
// A record field of one of these types is a reference: copies of the record share the object,
// equality asks whether two records refer to the same object (contents are not compared), and
// changing the object in place changes it for every record that refers to it.
#pragma once

#include <memory>
#include <vector>

#include "numeric/BoundedDouble.h"

namespace engine::records {

// An array shared by reference; an empty pointer is an absent array.
template <class T>
using SharedArray = std::shared_ptr<std::vector<T>>;

// A matrix as an array of rows, each row its own array of bounded numbers.
using JaggedMatrix = std::vector<std::vector<numeric::BoundedDouble>>;
using SharedMatrix = std::shared_ptr<JaggedMatrix>;

}  // namespace engine::records
