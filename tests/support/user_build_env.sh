# shellcheck shell=sh
# Sourced by the tests that configure or build the project again, so that
# their builds run as a user's would: without the flags a package build
# (dpkg-buildpackage, dh) exports to every command it starts, nor dh's own
# variables (DH_INTERNAL_BUILDFLAGS tells a dh started inside that the flags
# are set already, so that it would build unoptimised).
unset CFLAGS CXXFLAGS LDFLAGS CPPFLAGS
for variable in $(env | sed -n 's/^\(DEB_[A-Za-z0-9_]*\)=.*/\1/p; s/^\(DH_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$variable"
done
