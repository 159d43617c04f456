// Declarations inside NotchAgentStrings (the generated record includes this file in its body).
// The format texts filled with values already formatted for the language; an argument goes in
// verbatim.
QString tokens(const QString& count) const;
QString cached(const QString& hitRate) const;
QString written(const QString& count) const;
QString saved(const QString& cost) const;
// `multiple` where the language puts the first value, `plan` (agent and plan names) the second.
QString planMultiple(const QString& multiple, const QString& plan) const;
QString finished(const QString& agentName) const;
QString left(const QString& share) const;
QString usedShare(const QString& share) const;
QString updated(const QString& relativeTime) const;
QString claudeLimitsCurrent(const QString& relativeTime) const;
QString claudeLimitsStale(const QString& relativeTime) const;
QString pricesFrom(const QString& day) const;
// By case position: the reporting period (today, week, month), the page's card (limits, spend,
// live, trend, models, projects, activity) and the name of a readout beside the camera (elapsed, tokens,
// cost, limit; cost reads the API value with an upper-case initial). Null for any other position.
QString period(int periodPosition) const;
QString card(int cardPosition) const;
QString readoutTitle(int readoutPosition) const;
