#pragma once

// The permissions that a permission row or the permission guide can show and that the permission
// service can start over, in this order.
enum class PermissionKind { accessibility, screenRecording, microphone };
