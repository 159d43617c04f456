#pragma once

// Why a feedback message was not taken; the form chooses the words.
enum class FeedbackError {
    // No answer: no connection, a time-out, any other transport failure, or a server error (5xx).
    unavailable,
    // Too many messages from this network (429).
    rateLimited,
    // The message broke the limits, or the server refused it with any other status (3xx included).
    rejected,
    // The answer was too large, no HTTP answer, or a success without a valid submission id.
    invalidResponse,
};
