import QtQuick
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// The small capsule that marks a hidden item.
Badge {
    text: PanelTexts.hiddenItem
    symbol: "eye.slash.fill"
    tint: Look.primary
    wordsColor: Look.secondary
    washOpacity: 0.08
    textSize: 10
    horizontalPadding: 7
    verticalPadding: 3
}
