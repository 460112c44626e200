#pragma once

class Options;

// The web back end serves TLS with a certificate of the operator's (--ssl-cert,
// whose file the option checks have found) or, when none is named and TLS is not
// turned off, with the self-signed one below the home directory: made here when
// it is missing or unusable, and named in the record. Start-up calls it once the
// record is built, before the log file opens; other run modes need none.
void fillDefaultCertificate(Options& options);
