#include "panel/MenuPanelContent.h"

MenuPanelContent& MenuPanelContent::shared() {
    static MenuPanelContent content;
    return content;
}
