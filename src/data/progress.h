#pragma once
// How far a long step has come, told as it goes.

#include <QtGlobal>
#include <functional>

namespace data {

// `done` of `total`, in one unit of the step's own; the last call of a step that knows its
// length gives done == total. A total of 0 says only that the step is still at work.
using Progress = std::function<void(qint64 done, qint64 total)>;

} // namespace data
