#pragma once

// What the feedback form is preselected for.
enum class FeedbackKind { bug, feature };
