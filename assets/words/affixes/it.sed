# Edits aspell's "word/flags" lines before they are expanded, to leave out the millions of forms
# with attached pronouns or elided articles, the numbers above a thousand and the Roman numerals.

:strip
# Participles keep their gender and number, and lose only their pronouns.
s,(/.*)[Ea],\1o,
s,(/.*)([DHIKLMbcghjlmvTUXiqrs"$^]|£),\1,
t strip
