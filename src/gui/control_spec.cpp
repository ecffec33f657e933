/*
 * Maps each font style to its height in hundredths of a point; styles not listed, Default among
 * them, get 825.
 */
#include "gui/control_spec.h"

int FontCentiPoints(FontStyle style) {
    switch (style) {
        case FontStyle::ArialBold975:
        case FontStyle::ArialBoldItalic975: return 975;
        case FontStyle::VerdanaBold1425: return 1425;
        case FontStyle::ArialBold12: return 1200;
        case FontStyle::MessageFont: return 0;
        default: return 825;
    }
}
