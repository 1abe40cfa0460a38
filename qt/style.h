// The model's colours and fonts as Qt draws them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "model/controls.h"

QColor ToQColor(TColor c, const QPalette& palette);
const QFont& ToQFont(const TFont& f);
