// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace platform {

// Makes the toolkit's standard texts Italian (message-box buttons read "Sì" and "No").
// Without Qt's Italian translation installed, the English texts stay.
void useItalianStandardTexts(QCoreApplication& app);

} // namespace platform
