/*
 * Supplies the web back end's certificate path when the options leave it unset.
 */
#include "installer/startup/DefaultCertificate.h"

#include "installer/options/Options.h"
#include "installer/webui/CertificateGenerator.h"

void fillDefaultCertificate(Options& options)
{
    // Leaves every other mode and any chosen setting untouched.
    if (options.mode != Options::modeWebBackEnd || !options.sslCert.empty() || options.withoutSsl) return;
    options.sslCert = CertificateGenerator(Options::homeDirectory()).getCertificatePath();
}
