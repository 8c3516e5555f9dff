#pragma once

#include <QString>

namespace os {

// Why a call of the operating system failed, in the programs' language: the reason for the
// errno value error ("No queda espacio en el disco" for ENOSPC). Values without a text of
// their own get the system's text.
QString systemReason(int error);

} // namespace os
