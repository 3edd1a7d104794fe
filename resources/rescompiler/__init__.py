"""The resource compiler's parts: the script reader, text encodings, pictures, the structural
comparison with a reference table and the C writer. rescomp.py beside this folder drives them."""
