/*
 * Builds a P-256 key and a certificate signed with that same key, then hands both to an HTTPS
 * server. The certificate's fields and extension must be complete before it is signed, because the
 * signature covers them. A failed key, extension, signature or server aborts the test program.
 */
#include "support/TestCertificate.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>

namespace testing_support {

namespace {

void AddExtension(X509* certificate, int id, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate, as it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
  if (!extension) std::abort();
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

std::string ToPem(X509* certificate) {
  BIO* memory = BIO_new(BIO_s_mem());
  if (!memory || PEM_write_bio_X509(memory, certificate) != 1) std::abort();
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory, &data);
  // The data pointer belongs to the BIO, so the text is copied out before the BIO is freed.
  std::string pem(data, static_cast<size_t>(size));
  BIO_free(memory);
  return pem;
}

}  // namespace

std::unique_ptr<httplib::Server> MakeSelfSignedServer(std::string* certificatePem) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  if (!key || !certificate) std::abort();
  // Versions count from zero: 2 means X.509 v3, the version that has extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Starting a minute in the past keeps the certificate valid at once; it ends a day from now.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  // Clients match an IP address against this extension's IP entry, so the common name alone
  // wouldn't do.
  AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1");
  if (X509_sign(certificate, key, EVP_sha256()) <= 0) std::abort();
  if (certificatePem) *certificatePem = ToPem(certificate);
  // The server takes its own references to both.
  auto server = std::make_unique<httplib::SSLServer>(certificate, key);
  X509_free(certificate);
  EVP_PKEY_free(key);
  if (!server->is_valid()) std::abort();
  return server;
}

}  // namespace testing_support
