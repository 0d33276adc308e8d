#!/bin/sh
# Runs a command with its own copy of TESSARY_HOME (a test's settings and trusted worksheets
# stay out of the shared home), removed when the command ends.
home=$(mktemp -d "${TMPDIR:-/tmp}/tessary-test-home-XXXXXX") || exit 1
if [ -n "$TESSARY_HOME" ] && [ -d "$TESSARY_HOME" ]; then
  cp -R "$TESSARY_HOME"/. "$home"/ 2>/dev/null
fi
TESSARY_HOME=$home "$@"
status=$?
rm -rf "$home"
exit $status
