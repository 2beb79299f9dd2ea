# Edits aspell's "word/flags" lines before they are expanded. As in Spanish crosswords, verbs do not
# take attached pronouns ("dámelo"), which would double the list.

# These entries are such forms themselves.
/\/.*[A-F]/d
:strip
s,(/.*)[OQRTUZoqrtuz],\1,
t strip
