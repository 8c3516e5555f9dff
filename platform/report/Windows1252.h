#pragma once

#include "platform/os/Windows1252.h"

namespace report {

using os::toWindows1252;

} // namespace report
