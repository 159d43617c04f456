import QtQuick
import Quorvelle.Hub

// The feature hub as the settings window shows it, over the application's services.
FeatureHubView {
    model: FeatureHubModel {}
}
